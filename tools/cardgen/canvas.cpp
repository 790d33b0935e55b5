/*
 * Paints flat shapes, pixel text and other canvases into one ARGB image, taking logical positions
 * and writing device pixels. Rectangles, lists of parts and outlines all end in the path fill,
 * which scales through the painter. Single pixels, text, stamps and turned copies get their place
 * from deviceRect instead. Nothing is blended: a write replaces what lies beneath, so the order of
 * calls decides what shows.
 */
#include "canvas.h"

#include "palette.h"
#include "pixelglyphs.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

Canvas::Canvas(QSize logicalSize, qreal scale)
    : m_logicalSize(logicalSize), m_scale(scale),
      m_image((QSizeF(logicalSize) * scale).toSize(), QImage::Format_ARGB32)
{
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is drawn.
    m_image.fill(Qt::transparent);
}

void Canvas::fill(const QRectF &rect, QRgb colour)
{
    QPainterPath path;
    path.addRect(rect);
    fill(path, colour);
}

void Canvas::fill(const QPainterPath &path, QRgb colour)
{
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Source mode stores the colour with its alpha, so filling with a transparent colour erases.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.scale(m_scale, m_scale);
    painter.fillPath(path, QColor::fromRgba(colour));
}

void Canvas::fill(const QList<QPainterPath> &parts, QRgb colour)
{
    // Filled one by one, overlapping parts cannot cancel out as they could in a single odd-even
    // path.
    for (const QPainterPath &part : parts)
        fill(part, colour);
}

void Canvas::outline(const QPainterPath &path, QRgb colour, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::MiterJoin);
    fill(stroker.createStroke(path), colour);
}

void Canvas::fillAndOutline(const QPainterPath &path, QRgb fillColour)
{
    fill(path, fillColour);
    // Comes second because the line is centred on the edge, and its inner half must cover the
    // fill.
    outline(path, Palette::Black);
}

void Canvas::setPixel(QPoint point, QRgb colour)
{
    const QRect block = deviceRect(QRect(point, QSize(1, 1)));
    for (int y = block.top(); y <= block.bottom(); ++y) {
        for (int x = block.left(); x <= block.right(); ++x) {
            if (m_image.rect().contains(x, y))
                m_image.setPixel(x, y, colour);
        }
    }
}

int Canvas::textWidth(const QString &text)
{
    return PixelGlyphs::render(text).width();
}

void Canvas::drawText(const QString &text, QPoint topLeft, QRgb colour)
{
    QImage bitmap = PixelGlyphs::render(text);
    // Whole doublings are redrawn with EPX; any other scale just enlarges the pixels.
    int factor = 1;
    // Scale 4 doubles twice and leaves a unit of 1; scale 6 doubles once, as 4 does not divide it,
    // and leaves 3; scale 1.5 never doubles.
    while (factor * 2 <= m_scale && std::fmod(m_scale, factor * 2) == 0) {
        bitmap = PixelGlyphs::enlarge(bitmap);
        factor *= 2;
    }
    const qreal unit = m_scale / factor;
    const QPoint origin = deviceRect(QRect(topLeft, QSize(1, 1))).topLeft();
    QPainter painter(&m_image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixelIndex(x, y) == 0)
                continue;
            // Both edges are rounded from the glyph grid, so neighbours meet without gap or
            // overlap: at unit 1.5 the first two cells cover pixels 0 to 1 and 2.
            const QRect cell(QPoint(origin.x() + int(std::lround(x * unit)),
                                    origin.y() + int(std::lround(y * unit))),
                             QPoint(origin.x() + int(std::lround((x + 1) * unit)) - 1,
                                    origin.y() + int(std::lround((y + 1) * unit)) - 1));
            painter.fillRect(cell, QColor::fromRgba(colour));
        }
    }
}

void Canvas::stamp(const Canvas &sprite, QPoint topLeft, bool upsideDown)
{
    const QImage source = upsideDown ? sprite.image().mirrored(true, true) : sprite.image();
    const QPoint origin = deviceRect(QRect(topLeft, QSize(1, 1))).topLeft();
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            const QPoint target = origin + QPoint(x, y);
            if (qAlpha(pixel) != 0 && m_image.rect().contains(target))
                m_image.setPixel(target, pixel);
        }
    }
}

void Canvas::copyUpsideDown(const QRect &rect)
{
    const QRect from = deviceRect(rect);
    // The copy is separate from the canvas, so source and target may overlap.
    const QImage turned = m_image.copy(from).mirrored(true, true);
    // In an image 100 wide, a strip 20 wide at 10 lands at 70, as far from the right edge as it
    // was from the left.
    const QPoint to(m_image.width() - from.left() - from.width(),
                    m_image.height() - from.top() - from.height());
    QPainter painter(&m_image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(to, turned);
}

QRect Canvas::deviceRect(const QRect &logical) const
{
    // Rounds edges, not sizes, so adjoining rects still adjoin. The corners are inclusive, hence
    // the - 1.
    const auto device = [this](int v) { return int(std::lround(v * m_scale)); };
    return QRect(QPoint(device(logical.left()), device(logical.top())),
                 QPoint(device(logical.left() + logical.width()) - 1,
                        device(logical.top() + logical.height()) - 1));
}
