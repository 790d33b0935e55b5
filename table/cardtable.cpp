#include "cardtable.h"

#include "cardsheet.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

CardTable::CardTable(QWidget *parent) : QWidget(parent), m_strip(devicePixelRatioF())
{
    setObjectName(QStringLiteral("CardTable"));
    setGeometry(Area);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // At start-up the table shows the window colour, with the back in slot 1.
    apply({Drawing::Kind::Fill, 0, 0, palette().color(QPalette::Window)});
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
    // The last drawing in the slot since the fill tells; the fill leaves every slot empty.
    for (auto drawing = m_drawings.rbegin(); drawing != m_drawings.rend(); ++drawing) {
        if (drawing->kind == Drawing::Kind::Fill)
            break;
        if (drawing->slot == slot)
            return drawing->kind == Drawing::Kind::Picture ? drawing->picture : NoPicture;
    }
    return NoPicture;
}

QColor CardTable::cardAreaColour()
{
    // What the desktop's menus are drawn with (Qt's menus paint their panel in the Base role).
    return QApplication::palette("QMenu").color(QPalette::Base);
}

void CardTable::showFace(int index, int slot)
{
    // The strip draws nothing for an index that names no picture.
    if (slot < 1 || slot > SlotCount || index < 0 || index > CardSheet::BackIndex)
        return;
    apply({Drawing::Kind::Picture, slot, index, {}});
}

void CardTable::blankSlot(int slot)
{
    if (slot < 1 || slot > SlotCount)
        return;
    apply({Drawing::Kind::Blank, slot, 0, cardAreaColour()});
}

void CardTable::clear()
{
    apply({Drawing::Kind::Fill, 0, 0, cardAreaColour()});
    showFace(CardSheet::BackIndex, 1);
}

void CardTable::apply(const Drawing &drawing)
{
    // A fill covers all that came before it.
    if (drawing.kind == Drawing::Kind::Fill) {
        m_drawings.clear();
        m_drawn = 0;
    }
    m_drawings.push_back(drawing);
    // Until the first change after the window shows, the paint draws the drawings straight.
    // From then on they go on the surface at the next paint, a flip's under one painter.
    if (m_surface.isNull() && isVisible())
        makeSurface();
    update(drawing.kind == Drawing::Kind::Fill ? rect() : slotRect(drawing.slot));
}

void CardTable::paintDrawing(QPainter &painter, const Drawing &drawing) const
{
    switch (drawing.kind) {
    case Drawing::Kind::Fill:
        painter.fillRect(rect(), drawing.colour);
        break;
    case Drawing::Kind::Picture:
        m_strip.draw(painter, slotRect(drawing.slot).topLeft(), drawing.picture);
        break;
    case Drawing::Kind::Blank:
        painter.fillRect(slotRect(drawing.slot), drawing.colour);
        break;
    }
}

void CardTable::makeSurface()
{
    const qreal ratio = m_strip.devicePixelRatio();
    m_surface = QPixmap((QSizeF(Area.size()) * ratio).toSize());
    m_surface.setDevicePixelRatio(ratio);
    m_drawn = 0;
}

void CardTable::drawPending()
{
    if (m_drawn == m_drawings.size())
        return;
    QPainter painter(&m_surface);
    for (std::size_t i = m_drawn; i < m_drawings.size(); ++i)
        paintDrawing(painter, m_drawings[i]);
    m_drawn = m_drawings.size();
}

void CardTable::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // A screen of another pixel density: the pictures and the surface are drawn afresh for it.
    if (devicePixelRatioF() != m_strip.devicePixelRatio()) {
        m_strip = CardStrip(devicePixelRatioF());
        if (!m_surface.isNull())
            makeSurface();
    }
    if (m_surface.isNull()) {
        painter.setClipRegion(event->region());
        for (const Drawing &drawing : m_drawings)
            paintDrawing(painter, drawing);
        return;
    }
    drawPending();
    // Copied point to point, in bands of few rows: Qt hands a copy of more than about ninety
    // rows to its thread pool, and waking those threads costs more than a slot's pixels. Each
    // band is clipped to itself: under the dirty region of several rectangles Qt copies pixel
    // by pixel through its general path, under a rectangle it copies whole rows.
    constexpr int BandRows = 64;
    const qreal ratio = m_surface.devicePixelRatio();
    for (const QRect &dirty : event->region()) {
        for (int top = dirty.top(); top <= dirty.bottom(); top += BandRows) {
            const QRect band(dirty.left(), top, dirty.width(),
                             std::min(BandRows, dirty.bottom() + 1 - top));
            painter.setClipRect(band);
            painter.drawPixmap(
                QRectF(band), m_surface,
                QRectF(QPointF(band.topLeft()) * ratio, QSizeF(band.size()) * ratio));
        }
    }
}
