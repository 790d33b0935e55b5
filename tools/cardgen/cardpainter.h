#pragma once

#include "cardsheet.h"
#include "suitshapes.h"

#include <QImage>

class Canvas;

// Draws the 52 faces and the back at 1x or 2x, and lays them out on a sheet.
class CardPainter
{
public:
    static constexpr int Width = CardSheet::CardWidth;
    static constexpr int Height = CardSheet::CardHeight;
    static constexpr int AceOfSpades = 51;

    explicit CardPainter(int scale) : m_scale(scale) {}

    // Picture index as 4 * rank + suit (ranks 2 to ace, suits clubs, diamonds, hearts, spades),
    // or CardSheet::BackIndex.
    QImage picture(int index) const;
    // All pictures, laid out as the sheet's geometry says; cells with no picture stay transparent.
    QImage sheet() const;

private:
    void drawPips(Canvas &card, int rank, SuitShapes::Suit suit) const;
    void drawIndex(Canvas &card, int rank, SuitShapes::Suit suit) const;
    void drawBigSpade(Canvas &card) const;
    void drawBack(Canvas &card) const;
    void drawFrame(Canvas &card, bool roundCorners) const;
    Canvas suitSign(SuitShapes::Suit suit, int size) const;

    int m_scale = 1;
};
