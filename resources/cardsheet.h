#pragma once

#include "cardcode.h"

#include <QRect>

// The sheet that holds the card pictures: four to a row, so that row r holds the four suits of
// rank r, and the back alone in the first cell of the last row. The generator draws it and the
// table reads it, both from these figures.
namespace CardSheet {

inline constexpr int CardWidth = 73;
inline constexpr int CardHeight = 97;
inline constexpr int Columns = 4;
inline constexpr int BackIndex = CardCode::BackIndex;
inline constexpr int PictureCount = BackIndex + 1;
inline constexpr int Rows = (PictureCount + Columns - 1) / Columns;

// Where picture index lies on a sheet drawn at the given scale.
constexpr QRect cell(int index, int scale = 1)
{
    return {(index % Columns) * CardWidth * scale, (index / Columns) * CardHeight * scale,
            CardWidth * scale, CardHeight * scale};
}

} // namespace CardSheet
