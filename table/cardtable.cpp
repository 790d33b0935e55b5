#include "cardtable.h"

#include "cardsheet.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// To a screen reader the table is a picture, named by the window after the cards it shows.
QAccessibleInterface *tableAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(CardTable::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

CardTable::CardTable(QWidget *parent)
    : QWidget(parent), m_strip(devicePixelRatioF()),
      m_surface(Area.size() * m_strip.devicePixelRatio())
{
    setObjectName(QStringLiteral("CardTable"));
    setGeometry(Area);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QAccessible::installFactory(tableAccessible);
    m_pictures.fill(NoPicture);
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

int CardTable::picture(int slot) const
{
    if (slot < 1 || slot > SlotCount)
        return NoPicture;
    return m_pictures[static_cast<std::size_t>(slot - 1)];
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
    if (index < 0 || index > CardSheet::BackIndex)
        return;
    m_pictures[static_cast<std::size_t>(slot - 1)] = index;
    QPainter painter(&m_surface);
    m_strip.draw(painter, slotRect(slot).topLeft(), index);
    update(slotRect(slot));
}

void CardTable::blankSlot(int slot)
{
    if (slot < 1 || slot > SlotCount)
        return;
    m_pictures[static_cast<std::size_t>(slot - 1)] = NoPicture;
    QPainter painter(&m_surface);
    painter.fillRect(slotRect(slot), cardAreaColour());
    update(slotRect(slot));
}

void CardTable::clear()
{
    m_surface.fill(cardAreaColour());
    m_pictures.fill(NoPicture);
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
