#pragma once

#include <QPainterPath>
#include <QPointF>

#include <initializer_list>

// Closed outlines that the suit signs and the court figures are built from.
namespace PathShapes {

QPainterPath polygon(std::initializer_list<QPointF> points);
QPainterPath ellipse(QPointF centre, qreal rx, qreal ry);

} // namespace PathShapes
