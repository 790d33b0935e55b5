/*
 * Paints the upper half of a court figure straight onto the card, in the card's own logical
 * coordinates. draw() lays the inner frame, hands over to the routine for the kind, then adds
 * letter, suit sign and dividing line. The figures are built from back to front, each shape
 * covering part of the earlier ones, and drawFace() is called midway so that hair lies behind the
 * face and headgear in front. Only the letter and sign depend on the suit.
 */
#include "courtfigure.h"

#include "canvas.h"
#include "palette.h"
#include "pathshapes.h"

namespace {

using PathShapes::ellipse;
using PathShapes::polygon;

// The inner frame, symmetric about the card's centre pixel (36, 48).
constexpr int FrameLeft = 14;
// The half turn of FrameLeft: 72 - 14 = 58. FrameLeft itself lies just right of the corner index,
// which ends at column 13.
constexpr int FrameRight = 58;
constexpr int FrameTop = 11;
// Has to agree with the row about which CardPainter turns the card, or the two halves would not
// meet.
constexpr int MiddleRow = 48;
// Column 36 spans 36 to 37 in path coordinates, so its middle is 36.5. Points mirrored about it
// have x values adding to 73, such as 29.5 and 43.5 in the king's crown.
constexpr qreal CentreX = 36.5;

} // namespace

void CourtFigure::draw(Canvas &card) const
{
    const QRgb colour = SuitShapes::isRed(m_suit) ? Palette::Red : Palette::Black;
    const QRgb black = Palette::Black;
    // Both end columns belong to the frame, hence the + 1: 58 - 14 + 1 = 45 pixels. The frame
    // precedes the figure, so the jack's feather, whose tip reaches y = 10, can overlap the line
    // at row 11.
    card.fill(QRectF(FrameLeft, FrameTop, FrameRight - FrameLeft + 1, 1), black);
    card.fill(QRectF(FrameLeft, FrameTop, 1, MiddleRow - FrameTop + 1), black);
    card.fill(QRectF(FrameRight, FrameTop, 1, MiddleRow - FrameTop + 1), black);

    switch (m_kind) {
    case Kind::Jack:
        drawJack(card);
        break;
    case Kind::Queen:
        drawQueen(card);
        break;
    case Kind::King:
        drawKing(card);
        break;
    }

    const QString letter = m_kind == Kind::Jack    ? QStringLiteral("J")
                           : m_kind == Kind::Queen ? QStringLiteral("Q")
                                                   : QStringLiteral("K");
    // Letter and sign share columns 16 to 24 from row 14 to row 33. The three figures keep clear
    // of that space: their shoulders start at y = 36 or lower and their heads lie further right.
    card.drawText(letter, QPoint(FrameLeft + 3, FrameTop + 3), colour);
    card.fill(SuitShapes::parts(m_suit, QRectF(FrameLeft + 2, FrameTop + 14, 9, 9)), colour);
    // Drawn after the figure because the shoulders end at y = 48, where their outlines can run
    // into this row.
    card.fill(QRectF(FrameLeft, MiddleRow, FrameRight - FrameLeft + 1, 1), black);
}

void CourtFigure::drawFace(Canvas &card) const
{
    // Spans x 31 to 42 and y 21 to 34; hair, beards and headgear are placed to overlap these
    // edges.
    card.fillAndOutline(ellipse(QPointF(CentreX, 27.5), 5.5, 6.5), Palette::White);
    card.setPixel(QPoint(34, 26), Palette::Black);
    card.setPixel(QPoint(38, 26), Palette::Black);
    card.fill(QRectF(36, 27, 1, 3), Palette::DarkGrey);
    card.fill(QRectF(35, 31, 3, 1), Palette::Black);
}

void CourtFigure::drawKing(Canvas &card) const
{
    // Broad shoulders in an ermine collar, a beard, a pointed crown and a sword.
    card.fillAndOutline(polygon({{17, 48}, {19, 41}, {26, 36}, {47, 36}, {54, 41}, {56, 48}}),
                        Palette::DarkGrey);
    // The collar covers the top of the shoulders, and its spots must follow its white fill.
    card.fillAndOutline(polygon({{25, 36}, {48, 36}, {44, 42}, {29, 42}}), Palette::White);
    for (const QPoint spot :
         {QPoint(29, 38), QPoint(33, 39), QPoint(37, 38), QPoint(41, 39), QPoint(44, 38)})
        card.setPixel(spot, Palette::Black);
    card.fill(QRectF(36, 42, 1, 6), Palette::Black);
    drawFace(card);
    card.fillAndOutline(polygon({{30.5, 29}, {42.5, 29}, {41.5, 35}, {CentreX, 39}, {31.5, 35}}),
                        Palette::LightGrey);
    // The beard, starting at y = 29, has covered the mouth from drawFace(), so a wider one is
    // drawn over it.
    card.fill(QRectF(34, 31, 5, 1), Palette::Black);
    card.fillAndOutline(polygon({{29.5, 22},
                                 {29.5, 13},
                                 {33, 17.5},
                                 {CentreX, 12},
                                 {40, 17.5},
                                 {43.5, 13},
                                 {43.5, 22}}),
                        Palette::LightGrey);
    card.fill(QRectF(30, 20, 14, 1), Palette::Black);
    // The sword, held upright at the right.
    card.fillAndOutline(polygon({{51.5, 14}, {53, 16}, {53, 40}, {50, 40}, {50, 16}}),
                        Palette::White);
    card.fillAndOutline(polygon({{47.5, 40}, {55.5, 40}, {55.5, 42}, {47.5, 42}}),
                        Palette::DarkGrey);
    // Like the other upright strokes, the grip stops at row 47, just above the dividing line.
    card.fill(QRectF(51, 42, 1, 6), Palette::Black);
}

void CourtFigure::drawQueen(Canvas &card) const
{
    // Long dark hair, a round-tipped tiara, a low square neckline and a flower.
    card.fillAndOutline(polygon({{18, 48}, {20, 42}, {27, 38}, {46, 38}, {53, 42}, {55, 48}}),
                        Palette::DarkGrey);
    card.fillAndOutline(polygon({{29, 38}, {44, 38}, {42, 45}, {31, 45}}), Palette::White);
    card.fill(ellipse(QPointF(CentreX, 29), 8, 10), Palette::Black);
    // Squares off the lower part of the oval so the hair falls straight to the neckline at y = 38.
    // The face then leaves 3 pixels of it showing on either side.
    card.fill(QRectF(28, 29, 17, 9), Palette::Black);
    drawFace(card);
    card.fillAndOutline(polygon({{31, 22}, {42, 22}, {42, 19}, {31, 19}}), Palette::LightGrey);
    // The exact comparison with CentreX works because the list holds that very constant; it raises
    // the middle tip by one pixel.
    for (const qreal x : {32.0, CentreX, 41.0})
        card.fillAndOutline(ellipse(QPointF(x, x == CentreX ? 16 : 17), 1.8, 1.8),
                            Palette::LightGrey);
    // A rose on a leafy stem, held up at the right.
    card.fill(QRectF(50, 27, 1, 21), Palette::Black);
    card.fillAndOutline(ellipse(QPointF(48, 36), 2, 1.2), Palette::LightGrey);
    card.fillAndOutline(ellipse(QPointF(53, 40), 2, 1.2), Palette::LightGrey);
    // Centred on 50.5, the middle of the stem's column, and low enough to cover the stem's top.
    card.fillAndOutline(ellipse(QPointF(50.5, 24.5), 3, 3), Palette::White);
    card.fillAndOutline(ellipse(QPointF(50.5, 24.5), 1.2, 1.2), Palette::LightGrey);
}

void CourtFigure::drawJack(Canvas &card) const
{
    // Young and beardless, short hair, a flat cap with a feather, and a halberd.
    card.fillAndOutline(polygon({{19, 48}, {21, 41}, {27, 37}, {46, 37}, {52, 41}, {54, 48}}),
                        Palette::DarkGrey);
    for (const int x : {27, 32, 41, 46})
        card.fill(QRectF(x, 39, 1, 9), Palette::Black);
    card.fillAndOutline(polygon({{30, 37}, {43, 37}, {40, 40}, {33, 40}}), Palette::White);
    // Ends at y = 29, where the queen's hair runs on to 38; that difference makes it short.
    card.fill(QRectF(29, 21, 15, 8), Palette::Black);
    drawFace(card);
    card.fillAndOutline(ellipse(QPointF(CentreX, 17), 6, 4), Palette::LightGrey);
    // The brim follows the crown of the cap, hiding its lower edge and the top of the face.
    card.fillAndOutline(ellipse(QPointF(CentreX, 21), 10, 2.5), Palette::DarkGrey);
    QPainterPath feather;
    feather.moveTo(41, 17);
    feather.cubicTo(42, 13, 44, 11, 47, 10);
    feather.cubicTo(46, 13, 45, 16, 42, 19);
    feather.closeSubpath();
    card.fillAndOutline(feather, Palette::White);
    // The halberd, held upright at the right.
    card.fill(QRectF(51, 18, 1, 30), Palette::Black);
    // The blade reaches down to y = 21, over the top of the shaft, which starts at 18.
    card.fillAndOutline(
        polygon({{51.5, 13}, {53, 17}, {56, 16}, {56, 22}, {53, 21}, {50, 21}, {50, 17}}),
        Palette::LightGrey);
}
