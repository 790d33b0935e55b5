#pragma once

#include "suitshapes.h"

class Canvas;

// The picture panel of a jack, queen or king: the upper half of a figure in black, white and
// grey inside an inner frame, with the rank letter and a suit sign in the suit's colour. The
// caller turns the upper half over to make the lower one.
class CourtFigure
{
public:
    enum class Kind { Jack, Queen, King };

    CourtFigure(Kind kind, SuitShapes::Suit suit) : m_kind(kind), m_suit(suit) {}

    void draw(Canvas &card) const;

private:
    void drawFace(Canvas &card) const;
    void drawJack(Canvas &card) const;
    void drawQueen(Canvas &card) const;
    void drawKing(Canvas &card) const;

    Kind m_kind = Kind::Jack;
    SuitShapes::Suit m_suit = SuitShapes::Suit::Clubs;
};
