#include "trainerfixture.h"

#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

// A message box as the user saw it, and the cards left beside it at that moment.
struct ShownBox
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString cardsLeft;
};

// Runs an action; a modal message box it shows is read from inside the loop it runs and closed
// with OK, as a user would.
ShownBox boxShownBy(const TrainerFixture &t, const std::function<void()> &action)
{
    ShownBox seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        watcher.stop();
        seen = {true, box->windowTitle(), box->text(), box->icon(), t.text("Label2")};
        box->accept();
    });
    watcher.start(5);
    action();
    return seen;
}

} // namespace

class TestShoeTimer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void walksItsStates_data();
    void walksItsStates();
    void theHoursEndSaysVerySlowlyUntilTheNextStart();
    void aTimerTheSystemCannotGiveLetsTheFlipFinish();
    void aTimerTheSystemCannotGiveOnTheLastFlipStillEndsTheShoe();
};

void TestShoeTimer::initTestCase()
{
    // As start-up names it: the error box takes its caption from the name.
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
}

void TestShoeTimer::walksItsStates_data()
{
    // Steps in the fixture's language: a button or menu item by name, "tick" or "tick95" for
    // that many seconds of a running timer, "flipToEnd" and "flipToLast".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("seconds");

    QTest::newRow("at start it is off") << QStringList{} << "Timer off" << false << 0;
    QTest::newRow("flips and ticks leave it off while the option is off")
        << QStringList{"btnFlip", "tick", "btnShuffle"} << "Timer off" << false << 0;
    QTest::newRow("switching it on arms it without counting")
        << QStringList{"mnuTimer", "tick0"} << "Timer on" << false << 0;
    QTest::newRow("the next flip starts it from nought")
        << QStringList{"mnuTimer", "btnFlip"} << "Timer on" << true << 0;
    QTest::newRow("one second after that flip it shows 1 sec")
        << QStringList{"mnuTimer", "btnFlip", "tick"} << "1 sec" << true << 1;
    QTest::newRow("further flips do not restart it")
        << QStringList{"mnuTimer", "btnFlip", "tick3", "btnFlip", "btnFlip", "tick"} << "4 sec"
        << true << 4;
    QTest::newRow("seconds stay seconds past a minute")
        << QStringList{"mnuTimer", "btnFlip", "tick95"} << "95 sec" << true << 95;
    QTest::newRow("Shuffle stops it and shows Timer on")
        << QStringList{"mnuTimer", "btnFlip", "tick5", "btnShuffle"} << "Timer on" << false << 5;
    QTest::newRow("switching it off while it runs shows Timer off at once")
        << QStringList{"mnuTimer", "btnFlip", "tick5", "mnuTimer"} << "Timer off" << false << 5;
    QTest::newRow("off and on again mid-shoe restarts from nought at the next flip")
        << QStringList{"mnuTimer", "btnFlip", "tick5", "mnuTimer", "mnuTimer", "btnFlip", "tick"}
        << "1 sec" << true << 1;
    QTest::newRow("the flip that empties the shoe stops it and keeps the seconds")
        << QStringList{"mnuTimer", "btnFlip", "tick95", "flipToEnd"} << "95 sec" << false << 95;
    QTest::newRow("Shuffle then replaces the seconds with Timer on")
        << QStringList{"mnuTimer", "btnFlip", "tick95", "flipToEnd", "btnShuffle"} << "Timer on"
        << false << 95;
    QTest::newRow("switching it off then replaces them with Timer off")
        << QStringList{"mnuTimer", "btnFlip", "tick95", "flipToEnd", "mnuTimer"} << "Timer off"
        << false << 95;
    QTest::newRow("armed for the last flip only, it starts and stops within it")
        << QStringList{"flipToLast", "mnuTimer", "btnFlip"} << "Timer on" << false << 0;
    QTest::newRow("a new number of decks does not touch a running timer")
        << QStringList{"mnuTimer", "btnFlip", "tick2", "mnudeck2", "mnuflip2", "tick"} << "3 sec"
        << true << 3;
}

void TestShoeTimer::walksItsStates()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, label);
    QFETCH(bool, running);
    QFETCH(int, seconds);

    TrainerFixture t;
    if (const QString failed = t.play(steps); !failed.isEmpty())
        QFAIL(qPrintable(failed));
    QCOMPARE(t.text("Label5"), label);
    QCOMPARE(t.window->timer()->isEnabled(), running);
    QCOMPARE(t.window->seconds(), seconds);
    QCOMPARE(t.item("mnuTimer")->isChecked(), label != "Timer off");
}

void TestShoeTimer::theHoursEndSaysVerySlowlyUntilTheNextStart()
{
    TrainerFixture t;
    t.choose("mnuTimer");
    t.click("btnFlip");
    t.tick(3599);
    QCOMPARE(t.text("Label5"), "3599 sec");
    t.tick();
    QCOMPARE(t.text("Label5"), "Very slowly");
    QVERIFY(!t.window->timer()->isEnabled());
    QVERIFY(t.item("mnuTimer")->isChecked());

    t.click("btnFlip"); // starts it again from nought
    QVERIFY(t.window->timer()->isEnabled());
    QCOMPARE(t.text("Label5"), "Very slowly");
    t.tick();
    QCOMPARE(t.text("Label5"), "1 sec");
}

void TestShoeTimer::aTimerTheSystemCannotGiveLetsTheFlipFinish()
{
    TrainerFixture t(std::vector<std::int32_t>(2, 0)); // 2c then 2d
    int asked = 0;
    t.window->timer()->setStarter([&asked](QObject &, int) {
        ++asked;
        return 0;
    });
    t.choose("mnuTimer");
    // The timer counts as off after the failure, so the second flip tries again. Each flip has
    // dealt and counted its card before the box shows.
    for (const QString cardsLeft : {"51", "50"}) {
        const ShownBox box = boxShownBy(t, [&t] { t.window->btnFlipClick(); });
        QVERIFY2(box.shown, qPrintable(QStringLiteral("no error box at %1 left").arg(cardsLeft)));
        QCOMPARE(box.title, "Vantrel");
        QCOMPARE(box.text, "Not enough timers available.");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.cardsLeft, cardsLeft);
    }
    QCOMPARE(asked, 2);
    QCOMPARE(t.text("Label2"), "50");
    QCOMPARE(t.text("Label4"), "2");
    QVERIFY(!t.window->timer()->isEnabled());
    QCOMPARE(t.text("Label5"), "Timer on");

    t.window->timer()->setStarter([](QObject &owner, int ms) { return owner.startTimer(ms); });
    t.click("btnFlip");
    QVERIFY(t.window->timer()->isEnabled());
    QCOMPARE(t.window->seconds(), 0);
}

void TestShoeTimer::aTimerTheSystemCannotGiveOnTheLastFlipStillEndsTheShoe()
{
    TrainerFixture t;
    while (t.window->drill().CardsLeft() > 1)
        t.click("btnFlip");
    t.window->timer()->setStarter([](QObject &, int) { return 0; });
    t.choose("mnuTimer");
    QVERIFY(boxShownBy(t, [&t] { t.window->btnFlipClick(); }).shown);
    QCOMPARE(t.text("Label2"), "0");
    QCOMPARE(t.text("Label4"), "0");
    QVERIFY(!t.button("btnFlip")->isEnabled());
    // Back in the window once the box is closed, as the window manager brings the user there.
    t.window->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), t.button("btnShuffle"));
}

QTEST_MAIN(TestShoeTimer)
#include "tst_shoetimer.moc"
