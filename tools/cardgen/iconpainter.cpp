#include "iconpainter.h"

#include "canvas.h"
#include "palette.h"
#include "suitshapes.h"

namespace {

// A small card: black frame, white face, corners cut off so the pair reads as cards.
void drawCard(Canvas &icon, const QRect &card)
{
    icon.fill(QRectF(card.adjusted(1, 0, -1, 0)), Palette::Black);
    icon.fill(QRectF(card.adjusted(0, 1, 0, -1)), Palette::Black);
    icon.fill(QRectF(card.adjusted(1, 1, -1, -1)), Palette::White);
}

} // namespace

QImage IconPainter::picture() const
{
    using SuitShapes::Suit;
    // Below 32 pixels the letters cannot be read, so a coarser grid keeps just the two cards
    // and their suit signs, each edge still a whole pixel.
    if (m_size < GridSize) {
        constexpr int SmallGrid = GridSize / 2;
        Canvas icon(QSize(SmallGrid, SmallGrid), qreal(m_size) / SmallGrid);
        drawCard(icon, QRect(0, 0, 10, 14));
        icon.fill(SuitShapes::parts(Suit::Hearts, QRectF(1, 2, 5, 5)), Palette::Red);
        drawCard(icon, QRect(6, 2, 10, 14));
        icon.fill(SuitShapes::parts(Suit::Spades, QRectF(7.5, 4.5, 7, 9)), Palette::Black);
        return icon.image();
    }

    Canvas icon(QSize(GridSize, GridSize), qreal(m_size) / GridSize);
    const QRect jack(1, 1, 19, 27);
    drawCard(icon, jack);
    icon.drawText(QStringLiteral("J"), jack.topLeft() + QPoint(3, 3), Palette::Red);
    icon.fill(SuitShapes::parts(Suit::Hearts, QRectF(jack.left() + 2, jack.top() + 14, 8, 8)),
              Palette::Red);

    const QRect ace(12, 4, 19, 27);
    drawCard(icon, ace);
    icon.drawText(QStringLiteral("A"), ace.topLeft() + QPoint(3, 3), Palette::Black);
    icon.fill(SuitShapes::parts(Suit::Spades, QRectF(ace.left() + 5, ace.top() + 10, 12, 14)),
              Palette::Black);
    return icon.image();
}
