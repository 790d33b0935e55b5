#include "cardstrip.h"

#include <QImage>
#include <QPainter>
#include <QRect>

CardStrip::CardStrip(qreal devicePixelRatio)
    : m_scale(devicePixelRatio > 1.0 ? 2 : 1), m_ratio(m_scale)
{
    m_sheet = QPixmap::fromImage(QImage(m_scale == 2 ? QStringLiteral(":/cards/cards@2x.png")
                                                     : QStringLiteral(":/cards/cards.png")));
}

QRect CardStrip::cell(int index, int scale)
{
    return QRect((index % Columns) * CardWidth * scale, (index / Columns) * CardHeight * scale,
                 CardWidth * scale, CardHeight * scale);
}

QPixmap CardStrip::picture(int index) const
{
    if (index < 0 || index >= PictureCount)
        return {};
    QPixmap pixmap = m_sheet.copy(cell(index, m_scale));
    pixmap.setDevicePixelRatio(m_ratio);
    return pixmap;
}

void CardStrip::draw(QPainter &painter, const QPoint &topLeft, int index) const
{
    if (index < 0 || index >= PictureCount)
        return;
    painter.drawPixmap(topLeft, m_sheet, cell(index, m_scale));
}
