/*
 * Describes a suit sign as a few overlapping circles and polygons, given as fractions of a unit
 * square and mapped onto the caller's box. The caller fills the parts in one colour, so their
 * seams vanish.
 */
#include "suitshapes.h"

#include "pathshapes.h"

namespace {

using PathShapes::polygon;

QPainterPath circle(QPointF centre, qreal radius)
{
    return PathShapes::ellipse(centre, radius, radius);
}

} // namespace

bool SuitShapes::isRed(Suit suit)
{
    return suit == Suit::Diamonds || suit == Suit::Hearts;
}

QList<QPainterPath> SuitShapes::parts(Suit suit, const QRectF &box)
{
    // Shapes are laid out in a unit square, then mapped onto the box.
    const auto at = [&box](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    // Radii follow the width alone, so circles stay round in a box that is not square: one 40 x 47
    // gives the spade lobes a radius of 0.27 * 40 = 10.8.
    const qreal w = box.width();
    switch (suit) {
    case Suit::Diamonds:
        return {polygon({at(0.5, 0.0), at(0.92, 0.5), at(0.5, 1.0), at(0.08, 0.5)})};
    case Suit::Hearts:
        return {circle(at(0.27, 0.29), 0.27 * w), circle(at(0.73, 0.29), 0.27 * w),
                polygon({at(0.02, 0.38), at(0.5, 0.30), at(0.98, 0.38), at(0.5, 1.0)})};
    case Suit::Spades:
        // The stem starts at 0.62, above the body's lower point at 0.66, so no gap opens between
        // them.
        return {circle(at(0.27, 0.60), 0.27 * w), circle(at(0.73, 0.60), 0.27 * w),
                polygon({at(0.5, 0.0), at(0.98, 0.52), at(0.5, 0.66), at(0.02, 0.52)}),
                polygon({at(0.5, 0.62), at(0.72, 1.0), at(0.28, 1.0)})};
    case Suit::Clubs:
        // The small fourth circle plugs the hole the three leaves leave around (0.5, 0.52).
        return {circle(at(0.5, 0.26), 0.24 * w), circle(at(0.25, 0.58), 0.24 * w),
                circle(at(0.75, 0.58), 0.24 * w), circle(at(0.5, 0.52), 0.14 * w),
                polygon({at(0.5, 0.5), at(0.72, 1.0), at(0.28, 1.0)})};
    }
    // Reached only by a value outside the enum; an empty list draws nothing.
    return {};
}
