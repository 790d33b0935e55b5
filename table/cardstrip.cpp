#include "cardstrip.h"

#include "ownpicture.h"

#include <QPainter>
#include <QRect>

namespace {

// A picture is transparent in its corners or nowhere.
bool coversCorners(const QImage &picture)
{
    return qAlpha(picture.pixel(0, 0)) == 255;
}

} // namespace

CardStrip::CardStrip(qreal devicePixelRatio)
    : m_scale(devicePixelRatio > 1.0 ? 2 : 1), m_ratio(devicePixelRatio)
{
    const QImage back = readOwnPicture(m_scale == 2 ? QStringLiteral(":/cards/back@2x.png")
                                                    : QStringLiteral(":/cards/back.png"));
    m_squareCorners[CardSheet::BackIndex] = coversCorners(back);
    m_back = forDrawing(back);
}

QPixmap CardStrip::forDrawing(const QImage &picture) const
{
    if (m_ratio == m_scale) {
        QPixmap pixmap = QPixmap::fromImage(picture);
        pixmap.setDevicePixelRatio(m_ratio);
        return pixmap;
    }
    // Between the sheets' densities a smooth resampling keeps pips and letters even; stepping
    // whole pixels of one sheet would leave some strokes one pixel wider than others.
    const QSize size = (QSizeF(CardSheet::CardWidth, CardSheet::CardHeight) * m_ratio).toSize();
    QImage resampled = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                           .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    resampled.setDevicePixelRatio(m_ratio);
    return QPixmap::fromImage(resampled);
}

const QPixmap &CardStrip::face(int index) const
{
    if (index == CardSheet::BackIndex)
        return m_back;
    QPixmap &face = m_faces.at(index);
    if (face.isNull()) {
        if (m_sheet.isNull()) {
            m_sheet = readOwnPicture(m_scale == 2 ? QStringLiteral(":/cards/cards@2x.png")
                                                  : QStringLiteral(":/cards/cards.png"));
        }
        const QImage picture = m_sheet.copy(CardSheet::cell(index, m_scale));
        m_squareCorners[index] = coversCorners(picture);
        face = forDrawing(picture);
    }
    return face;
}

QPixmap CardStrip::picture(int index) const
{
    if (index < 0 || index >= CardSheet::PictureCount)
        return {};
    return face(index);
}

void CardStrip::draw(QPainter &painter, const QPoint &topLeft, int index) const
{
    if (index < 0 || index >= CardSheet::PictureCount)
        return;
    painter.drawPixmap(topLeft, face(index));
}

bool CardStrip::hasSquareCorners(int index) const
{
    if (index < 0 || index >= CardSheet::PictureCount)
        return false;
    face(index); // reads the picture, and with it its corners, once
    return m_squareCorners[index];
}
