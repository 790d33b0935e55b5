/*
 * Builds closed outlines in one call, from a list of corners or from a centre and two radii.
 */
#include "pathshapes.h"

#include <QList>
#include <QPolygonF>

namespace PathShapes {

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // Without this the outline would lack its last edge.
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

} // namespace PathShapes
