#include "cardstrip.h"

#include "ownpicture.h"

#include <QPainter>
#include <QRect>

CardStrip::CardStrip(qreal devicePixelRatio)
    : m_back(QPixmap::fromImage(readOwnPicture(devicePixelRatio > 1.0
                                                   ? QStringLiteral(":/cards/back@2x.png")
                                                   : QStringLiteral(":/cards/back.png")))),
      m_scale(devicePixelRatio > 1.0 ? 2 : 1), m_ratio(m_scale)
{}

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
        face = QPixmap::fromImage(m_sheet.copy(CardSheet::cell(index, m_scale)));
    }
    return face;
}

QPixmap CardStrip::picture(int index) const
{
    if (index < 0 || index >= CardSheet::PictureCount)
        return {};
    QPixmap pixmap = face(index);
    pixmap.setDevicePixelRatio(m_ratio);
    return pixmap;
}

void CardStrip::draw(QPainter &painter, const QPoint &topLeft, int index) const
{
    if (index < 0 || index >= CardSheet::PictureCount)
        return;
    painter.drawPixmap(topLeft, face(index));
}
