#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>

// The four suit signs as filled outlines, so each size is drawn afresh rather than scaled.
namespace SuitShapes {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

bool isRed(Suit suit);

// The parts of a suit sign filling box; the parts overlap and are filled one by one, which
// spares the winding-rule bookkeeping of one united outline.
QList<QPainterPath> parts(Suit suit, const QRectF &box);

} // namespace SuitShapes
