#pragma once

#include "cardsheet.h"

#include <QImage>
#include <QPixmap>

#include <array>
#include <bitset>

class QPainter;
class QPoint;

// The 53 card pictures of the sheet (52 faces in canonical order, then the back), each with its
// one-bit mask, at the pixel density of the screen they are drawn on.
class CardStrip
{
public:
    // Pictures for 1 or 2 device pixels per pixel are the sheets' own pixels; for any other
    // density, the 1x pictures (below 1) or the 2x ones (above 1) resampled smoothly to it.
    explicit CardStrip(qreal devicePixelRatio = 1.0);

    // Picture index (0 to 52) at logical size 73 x 97; a null pixmap for any other index.
    QPixmap picture(int index) const;
    // Draws picture index with its top left corner at a point, honouring its mask; draws
    // nothing for an index that names no picture.
    void draw(QPainter &painter, const QPoint &topLeft, int index) const;
    // Whether picture index covers its corners: pictures are transparent there or not at all.
    bool hasSquareCorners(int index) const;
    qreal devicePixelRatio() const { return m_ratio; }

private:
    const QPixmap &face(int index) const;
    // A picture of the sheet's scale made ready for drawing at this strip's density.
    QPixmap forDrawing(const QImage &picture) const;

    // The back, the only picture the window shows at start, comes from its own small file. The
    // faces' sheet is read when a face is first drawn, after the window's first frame, and kept
    // with its colour table (a quarter of the memory of 32-bit pixels); each face is converted
    // for drawing the first time it is drawn, so that a flip then only copies pixels.
    QPixmap m_back;
    mutable QImage m_sheet;
    mutable std::array<QPixmap, CardSheet::BackIndex> m_faces;
    mutable std::bitset<CardSheet::PictureCount> m_squareCorners;
    int m_scale = 1;
    qreal m_ratio = 1.0;
};
