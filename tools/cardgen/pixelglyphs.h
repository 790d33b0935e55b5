#pragma once

#include <QImage>
#include <QString>

// Rank characters as hand-set pixel bitmaps: no font is ever asked for.
namespace PixelGlyphs {

inline constexpr int Height = 9;

// The text set in one-bit pixels, one blank column between characters ('1' counts as narrow).
// Characters without a glyph are left out.
QImage render(const QString &text);

// Doubles a one-bit bitmap with the EPX rule, so diagonals step half as far rather than
// turning into staircases of 2 x 2 blocks.
QImage enlarge(const QImage &bitmap);

} // namespace PixelGlyphs
