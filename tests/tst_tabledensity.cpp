#include "trainerfixture.h"

#include "cardsheet.h"

#include <QScreen>

namespace {

// A shoe dealt so that the ace of spades (square black corners) lies in slot 1 under the next
// flip's two of spades, and the first flip fills all four slots.
std::vector<std::int32_t> aceThenTwos()
{
    return {51, 0, 0, 0, 0, 0, 0, 0};
}

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// Moves the window onto a screen and waits until it draws at that screen's density.
bool moveTo(TrainerFixture &t, QScreen *screen)
{
    t.window->move(screen->geometry().topLeft() + WindowDesign::Place);
    return QTest::qWaitFor(
        [&] { return t.window->devicePixelRatioF() == screen->devicePixelRatio(); });
}

QImage table(const TrainerFixture &t)
{
    return t.widget(QStringLiteral("CardTable"))
        ->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

const QStringList Drill{"mnuflip4", "btnShuffle", "btnFlip", "btnFlip"};

} // namespace

// A window moved to a screen of another pixel density shows the same table, drawn afresh for
// that density: the faces of the last flip, the back, the blank fill and the corner pixels that
// earlier faces left, as if it had been drawn there from the start.
class TestTableDensity : public QObject
{
    Q_OBJECT

private slots:
    void aMovedWindowShowsWhatAWindowThereWouldShow_data();
    void aMovedWindowShowsWhatAWindowThereWouldShow();
    void twiceTheDensityDrawsFromTheDoubleSizePictures();
};

void TestTableDensity::aMovedWindowShowsWhatAWindowThereWouldShow_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("moved to a screen of twice the density") << "sharp" << 2.0;
    QTest::newRow("moved to a screen of one and a half") << "between" << 1.5;
}

void TestTableDensity::aMovedWindowShowsWhatAWindowThereWouldShow()
{
    QFETCH(QString, screen);
    QFETCH(qreal, ratio);
    QScreen *target = screenNamed(screen);
    QVERIFY2(target, "the test's screens are not configured");
    QCOMPARE(target->devicePixelRatio(), ratio);

    TrainerFixture moved(aceThenTwos());
    QVERIFY2(moved.play(Drill).isEmpty(), "the drill could not be played");
    const QImage before = table(moved);
    QVERIFY(moveTo(moved, target));

    TrainerFixture there(aceThenTwos());
    QVERIFY(moveTo(there, target));
    QVERIFY2(there.play(Drill).isEmpty(), "the drill could not be played");

    const QImage after = table(moved);
    QCOMPARE(after.size(), (QSizeF(CardTable::Area.size()) * ratio).toSize());
    QVERIFY(after != before.scaled(after.size())); // drawn afresh, not stretched
    QCOMPARE(after, table(there));
}

void TestTableDensity::twiceTheDensityDrawsFromTheDoubleSizePictures()
{
    TrainerFixture t(aceThenTwos());
    QVERIFY(t.play(Drill).isEmpty());
    QVERIFY(moveTo(t, screenNamed(QStringLiteral("sharp"))));
    // Slot 1 shows the two of spades over the ace's black corners, pixel for pixel from the
    // double-size sheet; its own transparent corners keep the ace's black.
    const QImage shown = table(t);
    const QImage two = CardStrip(2.0).picture(3).toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint origin = (CardTable::slotPosition(1) - CardTable::Area.topLeft()) * 2;
    for (int y = 0; y < two.height(); ++y) {
        for (int x = 0; x < two.width(); ++x) {
            const QRgb want = qAlpha(two.pixel(x, y)) == 255 ? two.pixel(x, y) : qRgb(0, 0, 0);
            QCOMPARE(QColor(shown.pixel(origin + QPoint(x, y))), QColor(want));
        }
    }
}

QTEST_MAIN(TestTableDensity)
#include "tst_tabledensity.moc"
