#include "cardtable.h"

#include "cardsheet.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

CardTable::CardTable(QWidget *parent)
    : QWidget(parent), m_strip(devicePixelRatioF()),
      m_surface(Area.size() * m_strip.devicePixelRatio())
{
    setObjectName(QStringLiteral("CardTable"));
    setGeometry(Area);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface.setDevicePixelRatio(m_strip.devicePixelRatio());
    // At start-up the table shows the window colour, with the back in slot 1.
    m_surface.fill(palette().color(QPalette::Window));
    showFace(CardSheet::BackIndex, 1);
}

QPoint CardTable::slotPosition(int slot)
{
    return {20 + (slot - 1) * (CardSheet::CardWidth + 10), 50};
}

QRect CardTable::slotRect(int slot) const
{
    return {slotPosition(slot) - Area.topLeft(),
            QSize(CardSheet::CardWidth, CardSheet::CardHeight)};
}

QColor CardTable::cardAreaColour()
{
    // What the desktop's menus are drawn with (Qt's menus paint their panel in the Base role).
    return QApplication::palette("QMenu").color(QPalette::Base);
}

void CardTable::showFace(int index, int slot)
{
    // The strip draws nothing for an index that names no picture.
    if (slot < 1 || slot > SlotCount)
        return;
    QPainter painter(&m_surface);
    m_strip.draw(painter, slotRect(slot).topLeft(), index);
    update(slotRect(slot));
}

void CardTable::blankSlot(int slot)
{
    if (slot < 1 || slot > SlotCount)
        return;
    QPainter painter(&m_surface);
    painter.fillRect(slotRect(slot), cardAreaColour());
    update(slotRect(slot));
}

void CardTable::clear()
{
    m_surface.fill(cardAreaColour());
    showFace(CardSheet::BackIndex, 1);
    update();
}

void CardTable::paintEvent(QPaintEvent *event)
{
    // Copied point to point, in bands of few rows: Qt hands a copy of more than about ninety
    // rows to its thread pool, and waking those threads costs more than a slot's pixels.
    constexpr int BandRows = 64;
    QPainter painter(this);
    const qreal ratio = m_surface.devicePixelRatio();
    for (const QRect &dirty : event->region()) {
        for (int top = dirty.top(); top <= dirty.bottom(); top += BandRows) {
            const QRect band(dirty.left(), top, dirty.width(),
                             std::min(BandRows, dirty.bottom() + 1 - top));
            painter.drawPixmap(band.topLeft(), m_surface,
                               QRect(band.topLeft() * ratio, band.size() * ratio));
        }
    }
}
