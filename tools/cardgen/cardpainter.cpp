/*
 * Paints one card picture, or a sheet of them, in logical pixels on a Canvas that carries the
 * scale. picture() splits its index into rank and suit and paints the upper-left index once, then
 * turns it over for the other corner. Court cards get their whole lower half by the same turn,
 * while other faces receive pips or the big spade. The frame goes on last, over the finished
 * picture. sheet() calls picture() for one index after another and copies the results into their
 * cells.
 */
#include "cardpainter.h"

#include "canvas.h"
#include "courtfigure.h"
#include "palette.h"

#include <QPainter>
#include <QRect>

#include <array>
#include <vector>

using SuitShapes::Suit;

namespace {

constexpr std::array<const char *, 13> RankNames = {"2", "3",  "4", "5", "6", "7", "8",
                                                    "9", "10", "J", "Q", "K", "A"};
// Ranks count from 0 for the two, so they index RankNames directly: RankNames[9] is "J", and rank
// + 2 is the number on a number card.
constexpr int Jack = 9;
constexpr int Ace = 12;

// Pip centres in logical pixels. Columns and rows are placed symmetrically about the card's
// centre pixel (36, 48), so a pip turned upside down lands exactly where its partner would.
constexpr int Left = 22;
constexpr int Middle = 36;
constexpr int Right = 50;
constexpr int Top = 17;
constexpr int Centre = 48;
// A half turn sends row y to 96 - y, so this is 79. Deriving the lower rows from the upper ones
// keeps the pairs matched when a row is moved.
constexpr int Bottom = 96 - Top;
constexpr int UpperThird = 38;
constexpr int LowerThird = 96 - UpperThird;
constexpr int PipSize = 13;
constexpr int IndexSignSize = 9;

// Everything in the upper-left index lies inside this rect; its turned copy makes the other.
constexpr QRect IndexArea(2, 2, 12, 23);

QRgb suitColour(Suit suit)
{
    return SuitShapes::isRed(suit) ? Palette::Red : Palette::Black;
}

// Returns pip centres, not corners; drawPips() does the shift. Ranks from jack up fall to the
// single central pip, but picture() asks only for aces among them, and not for the ace of spades.
std::vector<QPoint> pipLayout(int rank)
{
    const std::vector<QPoint> twoColumns4 = {
        {Left, Top}, {Right, Top}, {Left, Bottom}, {Right, Bottom}};
    std::vector<QPoint> pips;
    switch (rank + 2) {
    case 2:
        return {{Middle, Top}, {Middle, Bottom}};
    case 3:
        return {{Middle, Top}, {Middle, Centre}, {Middle, Bottom}};
    case 4:
        return twoColumns4;
    case 5:
        pips = twoColumns4;
        pips.push_back({Middle, Centre});
        return pips;
    case 6:
    case 7:
    case 8:
        pips = twoColumns4;
        pips.insert(pips.end(), {{Left, Centre}, {Right, Centre}});
        // The seven takes only the upper extra pip, at (17 + 48) / 2 = 32 after integer division.
        // The eight subtracts that same rounded value from 96, giving 64, so the two stay an exact
        // half turn apart.
        if (rank + 2 >= 7)
            pips.push_back({Middle, (Top + Centre) / 2});
        if (rank + 2 == 8)
            pips.push_back({Middle, 96 - (Top + Centre) / 2});
        return pips;
    case 9:
    case 10:
        pips = twoColumns4;
        pips.insert(
            pips.end(),
            {{Left, UpperThird}, {Right, UpperThird}, {Left, LowerThird}, {Right, LowerThird}});
        if (rank + 2 == 9) {
            pips.push_back({Middle, Centre});
        } else {
            // Here the extra pips sit at 27 and 96 - 27 = 69, between the outer rows of the side
            // columns.
            pips.push_back({Middle, (Top + UpperThird) / 2});
            pips.push_back({Middle, 96 - (Top + UpperThird) / 2});
        }
        return pips;
    default:
        return {{Middle, Centre}};
    }
}

} // namespace

QImage CardPainter::picture(int index) const
{
    Canvas card(QSize(Width, Height), m_scale);
    card.fill(QRectF(0, 0, Width, Height), Palette::White);
    if (index == CardSheet::BackIndex) {
        drawBack(card);
    } else {
        const int rank = index / 4;
        // The cast relies on Suit being declared in index order. Index 46 gives rank 11 and suit
        // 2, the king of hearts.
        const auto suit = Suit(index % 4);
        // Must precede the turning below, which copies pixels already on the card.
        drawIndex(card, rank, suit);
        if (rank >= Jack && rank < Ace) {
            // Kind follows rank order, so 9, 10 and 11 become jack, queen and king. The copied
            // area, rows 1 to 47, includes the index, so no separate copy of it is needed; row 48
            // is its own mirror image and holds the figure's dividing line.
            CourtFigure(CourtFigure::Kind(rank - Jack), suit).draw(card);
            card.copyUpsideDown(QRect(1, 1, Width - 2, Centre - 1));
        } else {
            card.copyUpsideDown(IndexArea);
            if (index == AceOfSpades)
                drawBigSpade(card);
            else
                drawPips(card, rank, suit);
        }
    }
    // Last, because the corner pixels have to replace whatever the face or back left there.
    drawFrame(card, index != AceOfSpades);
    return card.image();
}

QImage CardPainter::sheet() const
{
    using namespace CardSheet;
    QImage sheet(Columns * CardWidth * m_scale, Rows * CardHeight * m_scale, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    // Source mode copies alpha as it is instead of blending, so the cards' transparent corners
    // arrive unchanged.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int index = 0; index < PictureCount; ++index)
        painter.drawImage(cell(index, m_scale).topLeft(), picture(index));
    return sheet;
}

Canvas CardPainter::suitSign(Suit suit, int size) const
{
    Canvas sign(QSize(size, size), m_scale);
    sign.fill(SuitShapes::parts(suit, QRectF(0, 0, size, size)), suitColour(suit));
    return sign;
}

// Text and sign are both centred on column 2 + 12 / 2 = 8; a name 10 pixels wide starts at 8 - 5 =
// 3. The sign covers columns 4 to 12 and rows 15 to 23. Both must stay inside IndexArea, or their
// turned copy would be cut off.
void CardPainter::drawIndex(Canvas &card, int rank, Suit suit) const
{
    const QString name = QString::fromLatin1(RankNames[rank]);
    const int centre = IndexArea.left() + IndexArea.width() / 2;
    card.drawText(name, QPoint(centre - Canvas::textWidth(name) / 2, 4), suitColour(suit));
    card.stamp(suitSign(suit, IndexSignSize), QPoint(centre - IndexSignSize / 2, 15));
}

void CardPainter::drawPips(Canvas &card, int rank, Suit suit) const
{
    const Canvas pip = suitSign(suit, PipSize);
    for (const QPoint centre : pipLayout(rank)) {
        // Pips below the middle face the other player, as on a real card.
        const bool upsideDown = centre.y() > Centre;
        // An odd PipSize has a true centre pixel: a pip centred at (22, 17) is stamped from (16,
        // 11) and reaches 6 pixels each way.
        card.stamp(pip, centre - QPoint(PipSize / 2, PipSize / 2), upsideDown);
    }
}

// The largest spade has to come first, as each later one covers the middle of the one before. The
// insets shrink the 40 x 47 box to 34 x 40 and then 30 x 35, leaving a black rim and a white band.
void CardPainter::drawBigSpade(Canvas &card) const
{
    // Three nested spades, black, white, black, give the traditional ornate ace.
    const QRectF box(Middle - 19.5, Centre - 23.5, 40, 47);
    card.fill(SuitShapes::parts(Suit::Spades, box), Palette::Black);
    card.fill(SuitShapes::parts(Suit::Spades, box.adjusted(3, 4, -3, -3)), Palette::White);
    card.fill(SuitShapes::parts(Suit::Spades, box.adjusted(5, 7, -5, -5)), Palette::Black);
}

void CardPainter::drawBack(Canvas &card) const
{
    // The outermost ring of pixels is left to drawFrame().
    for (int y = 1; y < Height - 1; ++y) {
        for (int x = 1; x < Width - 1; ++x)
            card.setPixel(QPoint(x, y), (x + y) % 2 == 0 ? Palette::Purple : Palette::LightGrey);
    }
}

void CardPainter::drawFrame(Canvas &card, bool roundCorners) const
{
    card.fill(QRectF(0, 0, Width, 1), Palette::Black);
    card.fill(QRectF(0, Height - 1, Width, 1), Palette::Black);
    card.fill(QRectF(0, 0, 1, Height), Palette::Black);
    card.fill(QRectF(Width - 1, 0, 1, Height), Palette::Black);
    if (!roundCorners)
        return;
    // Each corner loses its pixel, grey on either side and a darker grey inside softens the
    // step; the ace of spades keeps square corners so it stands out in a spread.
    for (const QPoint corner : {QPoint(0, 0), QPoint(Width - 1, 0), QPoint(0, Height - 1),
                                QPoint(Width - 1, Height - 1)}) {
        // dx and dy point inwards from the corner: at the top right they are -1 and 1. The pixels
        // below replace black laid by the four fills, so they must follow them.
        const int dx = corner.x() == 0 ? 1 : -1;
        const int dy = corner.y() == 0 ? 1 : -1;
        card.setPixel(corner, Palette::Transparent);
        card.setPixel(corner + QPoint(dx, 0), Palette::LightGrey);
        card.setPixel(corner + QPoint(0, dy), Palette::LightGrey);
        card.setPixel(corner + QPoint(dx, dy), Palette::DarkGrey);
    }
}
