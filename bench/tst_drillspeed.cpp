#include "countingdrill.h"
#include "recordingview.h"
#include "ucounting.h"
#include "uniformrandom.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <ctime>
#include <memory>

namespace {

// CPU time of this thread, so that other processes on a busy machine do not count.
double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Only a gross regression fails: machines and their load vary far less than this.
constexpr double Headroom = 20.0;

} // namespace

// How long the two hot paths take: a flip in the real window, drawn and labelled, and a whole
// shoe dealt through the drill alone. Run in the suite with few iterations as a check against
// gross regressions; run by hand without options for steadier figures.
class TestDrillSpeed : public QObject
{
    Q_OBJECT

private slots:
    void firstFlip();
    void flipInWindow_data();
    void flipInWindow();
    void wholeShoe_data();
    void wholeShoe();
};

void TestDrillSpeed::firstFlip()
{
    // The window starts with the back only; the faces' sheet is read by the first flip, which
    // must still finish within one frame of a 60 Hz screen.
    constexpr double FrameMicroseconds = 16000.0;
    TFCounting window(std::make_unique<UniformRandom>(20240611u));
    window.mnuflipClick(4);
    window.btnShuffleClick();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    window.btnFlipClick();
    QCoreApplication::processEvents();
    const double microseconds = double(clock.nsecsElapsed()) / 1e3;
    qInfo("%.0f us for the first flip of four after start-up", microseconds);
    QVERIFY2(microseconds < FrameMicroseconds * Headroom,
             qPrintable(QStringLiteral("%1 us for the first flip").arg(microseconds)));
}

void TestDrillSpeed::flipInWindow_data()
{
    QTest::addColumn<int>("flipSize");
    QTest::addColumn<double>("targetMicroseconds");
    // A tenth of a millisecond: far inside a frame, where no user can tell one flip from another.
    QTest::newRow("a flip of four cards in the window is drawn and labelled quickly") << 4 << 100.0;
    QTest::newRow("a flip of one card is quick too") << 1 << 100.0;
}

void TestDrillSpeed::flipInWindow()
{
    QFETCH(int, flipSize);
    QFETCH(double, targetMicroseconds);

    TFCounting window(std::make_unique<UniformRandom>(20240611u));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.mnudeckClick(CountingDrill::MaxDecks);
    window.mnuflipClick(flipSize);
    // The first flip reads the faces' sheet (timed in firstFlip); the steady flips come after.
    window.btnShuffleClick();
    window.btnFlipClick();
    QCoreApplication::processEvents(); // the table draws what a flip shows as it paints
    window.btnShuffleClick();
    QCoreApplication::processEvents();

    const auto *count = window.findChild<QLabel *>(QStringLiteral("Label4"));
    QVERIFY(count);
    int flips = 0;
    const double start = threadCpuMicroseconds();
    QBENCHMARK
    {
        // A fresh shoe when this one runs short; once in a hundred flips of four.
        if (window.drill().CardsLeft() < flipSize)
            window.btnShuffleClick();
        window.btnFlipClick();
        // What the flip marked for repainting is painted now, as the event loop would.
        QCoreApplication::processEvents();
        ++flips;
    }
    const double perFlip = (threadCpuMicroseconds() - start) / flips;
    qInfo("%.1f us of CPU per flip over %d flips", perFlip, flips);
    QCOMPARE(count->text(), QString::number(window.drill().RunningCount()));
    QVERIFY2(perFlip < targetMicroseconds * Headroom,
             qPrintable(QStringLiteral("%1 us per flip").arg(perFlip)));
}

void TestDrillSpeed::wholeShoe_data()
{
    QTest::addColumn<int>("decks");
    QTest::addColumn<int>("flipSize");
    QTest::addColumn<double>("targetMicroseconds");
    QTest::newRow("a whole eight-deck shoe is dealt four at a time quickly") << 8 << 4 << 1000.0;
    QTest::newRow("and one card at a time just as quickly") << 8 << 1 << 1000.0;
}

void TestDrillSpeed::wholeShoe()
{
    QFETCH(int, decks);
    QFETCH(int, flipSize);
    QFETCH(double, targetMicroseconds);

    RecordingView view;
    UniformRandom random(20240611u);
    CountingDrill drill(view, random);
    drill.setDecks(decks);
    drill.setFlipSize(flipSize);

    int shoes = 0;
    const double start = threadCpuMicroseconds();
    QBENCHMARK
    {
        // Emptied, not freed, so each shoe records into the same storage.
        view.counts.clear();
        view.faces.clear();
        view.blanks.clear();
        drill.PrepareDeck();
        while (drill.CardsLeft() > 0) {
            drill.DrawCards();
            drill.HiLoCount();
        }
        ++shoes;
    }
    const double perShoe = (threadCpuMicroseconds() - start) / shoes;
    qInfo("%.1f us of CPU per shoe over %d shoes", perShoe, shoes);
    QCOMPARE(view.faces.size(), std::size_t(decks * 52));
    QCOMPARE(drill.RunningCount(), 0); // a whole shoe always counts back to zero
    QVERIFY2(perShoe < targetMicroseconds * Headroom,
             qPrintable(QStringLiteral("%1 us per shoe").arg(perShoe)));
}

QTEST_MAIN(TestDrillSpeed)
#include "tst_drillspeed.moc"
