/*
 * Checks the card sheets, the separate card back and the icons that are built in as resources.
 * Most tests go over the pixels and hold them to drawing rules: size, transparent corners, frame,
 * colours, and no two pictures alike. The helpers below bring images to one format and read them
 * in logical pixels, so that the same rules serve the 1x and the 2x sheet. The last test compares
 * the resources with pictures drawn afresh by the generator, which initTestCase runs once before
 * all others; a failure there is stored and reported only by that last test.
 */
#include "cardsheet.h"
#include "cardstrip.h"
#include "iconsizes.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

// Colours are compared as exact opaque ARGB values, so a shade that is off by one fails.
constexpr QRgb White = 0xffffffff;
constexpr QRgb Black = 0xff000000;
constexpr QRgb Red = 0xffd00000;
constexpr QRgb LightGrey = 0xffc0c0c0;
constexpr QRgb DarkGrey = 0xff808080;
constexpr QRgb Purple = 0xff800080;

// The one picture with square corners; the tests for corners and frame treat it apart from the
// rest. Its index is rank 12 * 4 + suit 3.
constexpr int AceOfSpades = 51;
constexpr int Width = CardSheet::CardWidth;
constexpr int Height = CardSheet::CardHeight;

QString cardName(int index)
{
    static const std::array<const char *, 13> ranks = {"two",   "three", "four", "five", "six",
                                                       "seven", "eight", "nine", "ten",  "jack",
                                                       "queen", "king",  "ace"};
    static const std::array<const char *, 4> suits = {"clubs", "diamonds", "hearts", "spades"};
    // The back comes first because its index, 52, would give rank 13, past the end of the array.
    if (index == CardSheet::BackIndex)
        return QStringLiteral("the back");
    return QStringLiteral("the %1 of %2").arg(ranks[index / 4], suits[index % 4]);
}

bool isRed(int index)
{
    return index % 4 == 1 || index % 4 == 2;
}

bool isCourt(int index)
{
    // Ranks 9, 10 and 11, the jacks, queens and kings, four cards each: indexes 36 to 47.
    return index >= 36 && index < 48;
}

QImage picture(int index, int scale)
{
    // Goes through CardStrip, as opposed to sheet(), which reads the resource directly. The fixed
    // format matters because images in different formats never compare equal.
    return CardStrip(scale).picture(index).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage sheet(int scale)
{
    return QImage(scale == 2 ? QStringLiteral(":/cards/cards@2x.png")
                             : QStringLiteral(":/cards/cards.png"))
        .convertToFormat(QImage::Format_ARGB32);
}

// The colour of one logical pixel, or 0 (no ARGB colour is fully transparent black and also
// drawn) when the scale x scale block behind it is not all one colour.
QRgb logicalPixel(const QImage &image, QPoint point, int scale)
{
    // At scale 2 the logical point 3,5 stands for the image pixels 6,10 to 7,11, and this is the
    // first of them.
    const QRgb first = image.pixel(point * scale);
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            if (image.pixel(point * scale + QPoint(dx, dy)) != first)
                return 0;
        }
    }
    return first;
}

QSet<QRgb> coloursIn(const QImage &image, const QRect &rect)
{
    QSet<QRgb> colours;
    // bottom() and right() are the last row and column inside the rectangle, hence <= and not <.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

QRect scaled(const QRect &rect, int scale)
{
    // Corner and size are scaled separately, so 2,2 with 12 x 23 becomes 4,4 with 24 x 46 at 2x
    // and covers the same part of the card.
    return QRect(rect.topLeft() * scale, rect.size() * scale);
}

const std::array<QPoint, 4> Corners = {QPoint(0, 0), QPoint(Width - 1, 0), QPoint(0, Height - 1),
                                       QPoint(Width - 1, Height - 1)};

// Towards the inside of the card from a corner.
QPoint inward(QPoint corner)
{
    // The top left corner gives 1,1 and the bottom right one -1,-1. Any x or y other than 0 is
    // taken as the far side, so only points from Corners make sense here.
    return QPoint(corner.x() == 0 ? 1 : -1, corner.y() == 0 ? 1 : -1);
}

} // namespace

class TestCardPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetHoldsFourPicturesARow_data();
    void sheetHoldsFourPicturesARow();
    void doubleSheetIsDrawnAfresh();
    void backOnItsOwnIsTheSheetsBack_data();
    void backOnItsOwnIsTheSheetsBack();
    void onlyTheCornersAreTransparent_data();
    void onlyTheCornersAreTransparent();
    void frameIsBlackWithGreyRounding_data();
    void frameIsBlackWithGreyRounding();
    void facesKeepToTheirSuitColour_data();
    void facesKeepToTheirSuitColour();
    void backIsAPurpleAndGreyCheckerboard_data();
    void backIsAPurpleAndGreyCheckerboard();
    void everyPictureIsDifferent_data();
    void everyPictureIsDifferent();
    void iconsShowBothCards_data();
    void iconsShowBothCards();
    void committedPicturesMatchAFreshDrawing_data();
    void committedPicturesMatchAFreshDrawing();

private:
    // Kept out of the private slots, because Qt Test would run it as a test of its own there.
    void addPictureRows();

    // The folder is deleted together with this object, so the drawings last until the final test
    // has read them.
    QTemporaryDir m_generated;
    // Empty when the generator ran well; otherwise the reason, for the test that needs its files.
    QString m_generatorError;
};

// Qt Test calls this before the first test. A failure here would skip all the tests, so problems
// are only noted in m_generatorError and the tests of the built-in pictures still run.
void TestCardPictures::initTestCase()
{
    // Draw everything once, up front, into a folder that goes away with the test.
    const QString generator = qEnvironmentVariable("VANTREL_CARDGEN");
    if (generator.isEmpty()) {
        m_generatorError = QStringLiteral("VANTREL_CARDGEN names no generator; run under ctest");
        return;
    }
    QProcess process;
    process.start(generator, {m_generated.path()});
    // The wait is at most 60 seconds and also fails when the program could not be started. The
    // exit status is asked before the exit code, because the code means nothing after a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // The fixed words in front keep the message from being empty when the generator wrote
        // nothing to its error output.
        m_generatorError = QStringLiteral("the generator failed: ") +
                           QString::fromLocal8Bit(process.readAllStandardError());
    }
}

// Gives 53 pictures at two scales, 106 rows, to each test that checks the pictures one by one.
void TestCardPictures::addPictureRows()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("scale");
    for (const int scale : {1, 2}) {
        for (int index = 0; index < CardSheet::PictureCount; ++index)
            QTest::addRow("%s at %dx", qPrintable(cardName(index)), scale) << index << scale;
    }
}

void TestCardPictures::sheetHoldsFourPicturesARow_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("sheetSize");
    // Four cards of 73 pixels make the width of 292. The 53 pictures need 14 rows of 97 pixels,
    // which makes 1358; the 2x sheet doubles both.
    QTest::newRow("the 1x sheet is 292 by 1358") << 1 << QSize(292, 1358);
    QTest::newRow("the 2x sheet is 584 by 2716") << 2 << QSize(584, 2716);
}

void TestCardPictures::sheetHoldsFourPicturesARow()
{
    QFETCH(int, scale);
    QFETCH(QSize, sheetSize);
    const QImage image = sheet(scale);
    QCOMPARE(image.size(), sheetSize);
    // The back, index 52, is the first cell of the fourteenth row, so its last pixel lies in the
    // first column of cards and on the sheet's bottom line. bottomRight() is the last pixel
    // inside, hence the two subtractions.
    QCOMPARE(CardSheet::cell(CardSheet::BackIndex, scale).bottomRight(),
             QPoint(Width * scale - 1, image.height() - 1));

    // The three cells after the back are never drawn on.
    const QRect unused(Width * scale, image.height() - Height * scale, 3 * Width * scale,
                       Height * scale);
    // Asks for a value of exactly 0: a transparent pixel that still carries a colour would fail
    // too.
    QCOMPARE(coloursIn(image, unused), QSet<QRgb>{0});

    const CardStrip strip(scale);
    const QPixmap back = strip.picture(CardSheet::BackIndex);
    QCOMPARE(back.size(), QSize(Width, Height) * scale);
    // The pixmap at 2x has 146 x 194 pixels but must still take up 73 x 97 on the table, as the
    // one at 1x does.
    QCOMPARE(back.deviceIndependentSize(), QSizeF(Width, Height));
    // An index on either side of the range must give a null pixmap and not some other part of the
    // sheet, such as the empty cells after the back.
    QVERIFY(strip.picture(CardSheet::PictureCount).isNull());
    QVERIFY(strip.picture(-1).isNull());
}

void TestCardPictures::doubleSheetIsDrawnAfresh()
{
    // Shapes are drawn again at the bigger scale, so the 2x sheet is no blown-up 1x sheet.
    const QImage doubled = sheet(1).scaled(sheet(1).size() * 2);
    // scaled() repeats pixels without smoothing by default, so a 2x sheet made by mere enlarging
    // would be equal to this image.
    QVERIFY(doubled != sheet(2));
}

void TestCardPictures::backOnItsOwnIsTheSheetsBack_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("file");
    QTest::newRow("at 1x") << 1 << ":/cards/back.png";
    QTest::newRow("at 2x") << 2 << ":/cards/back@2x.png";
}

void TestCardPictures::backOnItsOwnIsTheSheetsBack()
{
    // The window draws the back from its own file and every face from the sheet; the two backs
    // must not drift apart.
    QFETCH(int, scale);
    QFETCH(QString, file);
    const QImage own = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(own, sheet(scale).copy(CardSheet::cell(CardSheet::BackIndex, scale)));
    // Closes the circle: the strip's picture, the file and the sheet's cell must all be the same.
    QCOMPARE(picture(CardSheet::BackIndex, scale), own);
}

void TestCardPictures::onlyTheCornersAreTransparent_data()
{
    addPictureRows();
}

void TestCardPictures::onlyTheCornersAreTransparent()
{
    QFETCH(int, index);
    QFETCH(int, scale);
    const QImage image = picture(index, scale);
    QCOMPARE(image.size(), QSize(Width, Height) * scale);

    // At 2x each logical corner pixel is a 2 x 2 block, so there are 16 transparent pixels.
    QSet<QPoint> expected;
    // For the ace of spades the expected set stays empty, so not one of its pixels may be
    // transparent.
    if (index != AceOfSpades) {
        for (const QPoint corner : Corners)
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    expected.insert(corner * scale + QPoint(dx, dy));
    }
    QSet<QPoint> transparent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            QVERIFY2(alpha == 0 || alpha == 255,
                     qPrintable(QStringLiteral("alpha %1 at %2,%3").arg(alpha).arg(x).arg(y)));
            if (alpha == 0)
                transparent.insert(QPoint(x, y));
        }
    }
    // Comparing whole sets catches a corner that is filled in as well as a hole anywhere else in
    // the card.
    QCOMPARE(transparent, expected);
}

void TestCardPictures::frameIsBlackWithGreyRounding_data()
{
    addPictureRows();
}

void TestCardPictures::frameIsBlackWithGreyRounding()
{
    QFETCH(int, index);
    QFETCH(int, scale);
    const QImage image = picture(index, scale);
    const bool rounded = index != AceOfSpades;

    // Every logical pixel of the outermost ring is black, but beside a rounded corner.
    QSet<QPoint> rounding;
    for (const QPoint corner : Corners) {
        const QPoint in = inward(corner);
        if (rounded) {
            // Takes the corner and its two neighbours on the ring out of the check for black
            // below. For the bottom right corner at 72,96 the neighbours are 71,96 and 72,95, both
            // light grey, and the dark grey pixel is 71,95. That one lies inside the ring, so it
            // needs no exception.
            rounding.unite({corner, corner + QPoint(in.x(), 0), corner + QPoint(0, in.y())});
            QCOMPARE(logicalPixel(image, corner + QPoint(in.x(), 0), scale), LightGrey);
            QCOMPARE(logicalPixel(image, corner + QPoint(0, in.y()), scale), LightGrey);
            QCOMPARE(logicalPixel(image, corner + in, scale), DarkGrey);
        } else {
            // With square corners nothing is added to the exceptions, so all four corners of this
            // card must be black like the rest of the ring.
            QVERIFY(logicalPixel(image, corner + in, scale) != DarkGrey);
        }
    }
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const QPoint point(x, y);
            const bool edge = x == 0 || y == 0 || x == Width - 1 || y == Height - 1;
            if (edge && !rounding.contains(point))
                QCOMPARE(logicalPixel(image, point, scale), Black);
        }
    }
}

void TestCardPictures::facesKeepToTheirSuitColour_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("scale");
    for (const int scale : {1, 2}) {
        // Stops before the back, which has no suit. The row names tell the colour, so these rows
        // are not made by addPictureRows.
        for (int index = 0; index < CardSheet::BackIndex; ++index) {
            QTest::addRow("%s at %dx is drawn in %s and white", qPrintable(cardName(index)), scale,
                          isRed(index) ? "red" : "black")
                << index << scale;
        }
    }
}

void TestCardPictures::facesKeepToTheirSuitColour()
{
    QFETCH(int, index);
    QFETCH(int, scale);
    const QImage image = picture(index, scale);
    const QRgb suit = isRed(index) ? Red : Black;
    const QSet<QRgb> allowed = {White, suit};

    // Both indexes, the rank and its small suit sign, hold the suit colour and only that on
    // white. A court's figure is black and grey by design, so only its indexes are checked;
    // on every other face all that lies within the frame is pips and indexes.
    const QRect topIndex(2, 2, 12, 23);
    // The first area turned by half a circle: columns 2 to 13 become 59 to 70, and rows 2 to 24
    // become 72 to 94.
    const QRect bottomIndex(Width - 14, Height - 25, 12, 23);
    QList<QRect> areas = {topIndex, bottomIndex};
    // The area starts two pixels in, which leaves out the frame and also the grey rounding pixels
    // at 1,1 and its like.
    if (!isCourt(index))
        areas.append(QRect(2, 2, Width - 4, Height - 4));
    for (const QRect &area : areas) {
        const QSet<QRgb> colours = coloursIn(image, scaled(area, scale));
        // Needed besides the next check, which an area left entirely white would pass.
        QVERIFY2(colours.contains(suit),
                 qPrintable(QStringLiteral("no suit colour in %1,%2").arg(area.x()).arg(area.y())));
        // With a set as its argument, contains() asks whether every colour found is among the
        // allowed ones.
        QVERIFY2(allowed.contains(colours),
                 qPrintable(QStringLiteral("a stray colour in %1,%2").arg(area.x()).arg(area.y())));
    }
}

void TestCardPictures::backIsAPurpleAndGreyCheckerboard_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("at 1x the checks are single pixels") << 1;
    QTest::newRow("at 2x the checks are 2 x 2 blocks, so the back looks the same") << 2;
}

void TestCardPictures::backIsAPurpleAndGreyCheckerboard()
{
    QFETCH(int, scale);
    const QImage image = picture(CardSheet::BackIndex, scale);
    // These four pixels belong to the rounding of the frame and are dark grey, so they take no
    // part in the pattern.
    const QSet<QPoint> rounding = {
        {1, 1}, {Width - 2, 1}, {1, Height - 2}, {Width - 2, Height - 2}};
    for (int y = 1; y < Height - 1; ++y) {
        for (int x = 1; x < Width - 1; ++x) {
            const QPoint point(x, y);
            if (rounding.contains(point))
                continue;
            // At 2x a check that is not one even block gives 0, which is neither of the two
            // colours and fails the next check.
            const QRgb colour = logicalPixel(image, point, scale);
            const QRgb other = colour == Purple ? LightGrey : Purple;
            QVERIFY2(colour == Purple || colour == LightGrey,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(colour, 0, 16).arg(x).arg(y)));
            // Looking to the right and below is enough, since the pairs to the left and above were
            // compared from the pixels before. Neighbours on the frame or in the rounding are left
            // out.
            if (x + 1 < Width - 1 && !rounding.contains(point + QPoint(1, 0)))
                QCOMPARE(logicalPixel(image, point + QPoint(1, 0), scale), other);
            if (y + 1 < Height - 1 && !rounding.contains(point + QPoint(0, 1)))
                QCOMPARE(logicalPixel(image, point + QPoint(0, 1), scale), other);
        }
    }
}

void TestCardPictures::everyPictureIsDifferent_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("no two of the 53 pictures at 1x are alike") << 1;
    QTest::newRow("no two of the 53 pictures at 2x are alike") << 2;
}

void TestCardPictures::everyPictureIsDifferent()
{
    QFETCH(int, scale);
    QList<QImage> pictures;
    for (int index = 0; index < CardSheet::PictureCount; ++index)
        pictures.append(picture(index, scale));
    // Starting b after a compares each pair once, 53 * 52 / 2 = 1378 pairs, and never a picture
    // with itself.
    for (int a = 0; a < pictures.size(); ++a) {
        for (int b = a + 1; b < pictures.size(); ++b) {
            QVERIFY2(pictures[a] != pictures[b],
                     qPrintable(cardName(a) + QStringLiteral(" looks like ") + cardName(b)));
        }
    }
}

void TestCardPictures::iconsShowBothCards_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("maxColours");
    // The 32 pixel icon is the classic one, in 16 colours.
    for (const int size : IconSizes) {
        if (size == 32)
            QTest::newRow("the 32 pixel icon keeps to 16 colours") << 32 << 16;
        else
            QTest::addRow("the %d pixel icon", size) << size << 256;
    }
}

void TestCardPictures::iconsShowBothCards()
{
    QFETCH(int, size);
    QFETCH(int, maxColours);
    const QImage icon = QImage(QStringLiteral(":/icons/vantrel-%1.png").arg(size))
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(size, size));
    const QSet<QRgb> colours = coloursIn(icon, icon.rect());
    // The set holds the values of transparent pixels as well, so these count towards the limit
    // too.
    QVERIFY2(colours.size() <= maxColours, qPrintable(QString::number(colours.size())));
    // The jack of hearts shows red, the ace of spades black, both on white cards; the edges
    // are crisp, never half transparent.
    QVERIFY(colours.contains(Red));
    QVERIFY(colours.contains(Black));
    QVERIFY(colours.contains(White));
    for (const QRgb colour : colours)
        QVERIFY(qAlpha(colour) == 0 || qAlpha(colour) == 255);
}

// The paths are relative because the test puts each one behind the generator's folder and behind
// the resource root, and both must be laid out alike.
void TestCardPictures::committedPicturesMatchAFreshDrawing_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("the 1x sheet is up to date") << "cards/cards.png";
    QTest::newRow("the 2x sheet is up to date") << "cards/cards@2x.png";
    QTest::newRow("the 1x back is up to date") << "cards/back.png";
    QTest::newRow("the 2x back is up to date") << "cards/back@2x.png";
    for (const int size : IconSizes) {
        QTest::addRow("the %d pixel icon is up to date", size)
            << QStringLiteral("icons/vantrel-%1.png").arg(size);
    }
}

void TestCardPictures::committedPicturesMatchAFreshDrawing()
{
    QFETCH(QString, file);
    // Reports what initTestCase noted. Without this every row would only say that a file is
    // missing.
    if (!m_generatorError.isEmpty())
        QFAIL(qPrintable(m_generatorError));
    const QImage fresh(QDir(m_generated.path()).filePath(file));
    const QImage committed(QStringLiteral(":/") + file);
    // Has to come before the comparison: two null images are equal, so a file missing on both
    // sides would pass.
    QVERIFY2(!fresh.isNull(), "the generator wrote no such file");
    // Both sides are converted first, because a PNG may load in different formats and the
    // comparison is about pixels, not about how the file was stored.
    QVERIFY2(fresh.convertToFormat(QImage::Format_ARGB32) ==
                 committed.convertToFormat(QImage::Format_ARGB32),
             "resources/ is stale: run vantrel-cardgen resources");
}

// Pixmaps need a GUI application object, so this test cannot run on a core application alone.
QTEST_MAIN(TestCardPictures)
#include "tst_cardpictures.moc"
