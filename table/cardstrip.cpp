#include "cardstrip.h"

#include "cardsheet.h"

#include <QImage>
#include <QPainter>
#include <QRect>

CardStrip::CardStrip(qreal devicePixelRatio)
    : m_scale(devicePixelRatio > 1.0 ? 2 : 1), m_ratio(m_scale)
{
    m_sheet = QPixmap::fromImage(QImage(m_scale == 2 ? QStringLiteral(":/cards/cards@2x.png")
                                                     : QStringLiteral(":/cards/cards.png")));
}

QPixmap CardStrip::picture(int index) const
{
    if (index < 0 || index >= CardSheet::PictureCount)
        return {};
    QPixmap pixmap = m_sheet.copy(CardSheet::cell(index, m_scale));
    pixmap.setDevicePixelRatio(m_ratio);
    return pixmap;
}

void CardStrip::draw(QPainter &painter, const QPoint &topLeft, int index) const
{
    if (index < 0 || index >= CardSheet::PictureCount)
        return;
    painter.drawPixmap(topLeft, m_sheet, CardSheet::cell(index, m_scale));
}
