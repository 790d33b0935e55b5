#include "cardtable.h"

#include "menucolour.h"

#include "cardsheet.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

CardTable::CardTable(QWidget *parent) : QWidget(parent), m_strip(devicePixelRatioF())
{
    setObjectName(QStringLiteral("CardTable"));
    setGeometry(Area);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // At start-up the table shows the window colour, with the back in slot 1.
    fill(palette().color(QPalette::Window));
    showFace(CardSheet::BackIndex, 1);
}

QAccessibleInterface *CardTable::accessibleInterface(const QString &, QObject *object)
{
    auto *table = qobject_cast<CardTable *>(object);
    return table ? new QAccessibleWidget(table, QAccessible::Graphic) : nullptr;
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
    return m_slots[slot - 1].top;
}

QColor CardTable::cardAreaColour()
{
    return systemMenuColour();
}

void CardTable::showFace(int index, int slot)
{
    // The strip draws nothing for an index that names no picture.
    if (slot < 1 || slot > SlotCount || index < 0 || index > CardSheet::BackIndex)
        return;
    Slot &shown = m_slots[slot - 1];
    if (m_strip.hasSquareCorners(index))
        shown.beneath = NoPicture;
    else if (shown.top != NoPicture && m_strip.hasSquareCorners(shown.top))
        shown.beneath = shown.top;
    shown.top = index;
    update(slotRect(slot));
}

void CardTable::blankSlot(int slot)
{
    if (slot < 1 || slot > SlotCount)
        return;
    m_slots[slot - 1] = {cardAreaColour()};
    update(slotRect(slot));
}

void CardTable::clear()
{
    fill(cardAreaColour());
    showFace(CardSheet::BackIndex, 1);
}

void CardTable::fill(const QColor &colour)
{
    m_fill = colour;
    m_slots.fill({colour});
    update();
}

void CardTable::paintEvent(QPaintEvent *event)
{
    // A screen of another pixel density: the pictures are made afresh for it.
    if (devicePixelRatioF() != m_strip.devicePixelRatio())
        m_strip = CardStrip(devicePixelRatioF());
    QPainter painter(this);
    QRegion between = event->region();
    for (int slot = 1; slot <= SlotCount; ++slot)
        between -= slotRect(slot);
    for (const QRect &part : between)
        painter.fillRect(part, m_fill);
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const QRect where = slotRect(slot);
        if (!event->region().intersects(where))
            continue;
        // Clipped to the slot and a pixel around it, where a fractional density leaves part
        // of the card's edge: under one rectangle Qt copies whole rows of pixels, under the
        // dirty region of several rectangles it goes pixel by pixel.
        painter.setClipRect(where.adjusted(-1, -1, 1, 1));
        const Slot &shown = m_slots[slot - 1];
        painter.fillRect(where, shown.fill);
        m_strip.draw(painter, where.topLeft(), shown.beneath);
        m_strip.draw(painter, where.topLeft(), shown.top);
    }
}
