#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRgb>

// A picture drawn in logical pixels at a given scale, in flat colours only: no antialiasing,
// so every pixel is either fully transparent or fully opaque, whatever the scale.
class Canvas
{
public:
    Canvas(QSize logicalSize, qreal scale);

    qreal scale() const { return m_scale; }
    QSize logicalSize() const { return m_logicalSize; }
    const QImage &image() const { return m_image; }

    void fill(const QRectF &rect, QRgb colour);
    void fill(const QPainterPath &path, QRgb colour);
    void fill(const QList<QPainterPath> &parts, QRgb colour);
    // A line of the given logical width centred on the edge of path.
    void outline(const QPainterPath &path, QRgb colour, qreal width = 1.0);
    // Filled in fillColour, then outlined in black: how most of a court figure is drawn.
    void fillAndOutline(const QPainterPath &path, QRgb fillColour);
    // One logical pixel, a scale x scale block of real ones.
    void setPixel(QPoint point, QRgb colour);

    // Text in the pixel glyphs with its top-left corner at topLeft.
    void drawText(const QString &text, QPoint topLeft, QRgb colour);
    static int textWidth(const QString &text);

    // Another canvas of the same scale laid on top, its transparent pixels left out.
    void stamp(const Canvas &sprite, QPoint topLeft, bool upsideDown = false);
    // The logical rect copied, turned through 180 degrees about the centre of the canvas.
    void copyUpsideDown(const QRect &rect);

private:
    QRect deviceRect(const QRect &logical) const;

    QSize m_logicalSize;
    qreal m_scale = 1.0;
    QImage m_image;
};
