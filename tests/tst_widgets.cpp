/*
 * Checks the access key marks that assignAccessKeys puts into menu captions, and the switching on
 * and off of SwitchTimer. The caption cases are rows of captions with the marked texts expected
 * back from a menu on a real menu bar. The timer cases either replace the call that starts the
 * timer, to count or fail it, or run a short interval and count its ticks.
 */
#include "menuaccesskeys.h"
#include "switchtimer.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void accessKeysAreDistinctAmongSiblings_data();
    void accessKeysAreDistinctAmongSiblings();
    void switchingTheTimerToItsStateChangesNothing();
    void theTimerTicksOnlyWhileOn();
    void aMissingTimerIsAnErrorAndLeavesItOff();
};

void TestWidgets::accessKeysAreDistinctAmongSiblings_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("first letters where they are free")
        << QStringList{"Game", "Decks", "Flip", "Options", "About"}
        << QStringList{"&Game", "&Decks", "&Flip", "&Options", "&About"};
    QTest::newRow("the start of a later word when the first is taken")
        << QStringList{"flip 1", "flip 2", "flip 3", "flip 4"}
        << QStringList{"&flip 1", "flip &2", "flip &3", "flip &4"};
    // "time" loses t to "Timer" and has no later word to turn to, so its second letter is marked.
    QTest::newRow("case does not make a letter free")
        << QStringList{"Timer", "time", "Show count"}
        << QStringList{"&Timer", "t&ime", "&Show count"};
    QTest::newRow("a digit serves as well as a letter")
        << QStringList{"1 deck", "2 deck"} << QStringList{"&1 deck", "&2 deck"};
    QTest::newRow("a caption's own ampersand is shown, not taken as a key")
        << QStringList{"Salt & pepper", "Sugar"} << QStringList{"&Salt && pepper", "S&ugar"};
    // a and b are both used up by the first two captions, so the third must come back unmarked.
    QTest::newRow("no key is left when every character is taken")
        << QStringList{"ab", "ba", "a"} << QStringList{"&ab", "&ba", "a"};
}

void TestWidgets::accessKeysAreDistinctAmongSiblings()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, marked);
    QMenuBar bar;
    QMenu *menu = bar.addMenu("Menu");
    for (const QString &caption : captions)
        menu->addAction(caption);
    assignAccessKeys(&bar);
    QStringList got;
    for (const QAction *action : menu->actions())
        got << action->text();
    QCOMPARE(got, marked);
    QCOMPARE(bar.actions().front()->text(), "&Menu");
}

void TestWidgets::switchingTheTimerToItsStateChangesNothing()
{
    SwitchTimer timer(1000);
    int starts = 0;
    // Counts the starts but still returns a real timer id, so the switch sees each start succeed.
    timer.setStarter([&starts](QObject &owner, int ms) {
        ++starts;
        return owner.startTimer(ms);
    });
    timer.setEnabled(false);
    QCOMPARE(starts, 0);
    timer.setEnabled(true);
    timer.setEnabled(true); // no restart of the running interval
    QCOMPARE(starts, 1);
    QVERIFY(timer.isEnabled());
    timer.setEnabled(false);
    timer.setEnabled(true); // a fresh interval after it was off
    QCOMPARE(starts, 2);
}

void TestWidgets::theTimerTicksOnlyWhileOn()
{
    SwitchTimer timer(5);
    QSignalSpy ticks(&timer, &SwitchTimer::timeout);
    timer.setEnabled(true);
    QTRY_VERIFY(ticks.count() >= 2);
    timer.setEnabled(false);
    const auto seen = ticks.count();
    // Six intervals of 5 ms: a timer still running would add ticks here.
    QTest::qWait(30);
    QCOMPARE(ticks.count(), seen);
}

void TestWidgets::aMissingTimerIsAnErrorAndLeavesItOff()
{
    SwitchTimer timer(1000);
    // 0 is what QObject::startTimer returns when it cannot start a timer.
    timer.setStarter([](QObject &, int) { return 0; });
    QVERIFY(!timer.setEnabled(true));
    QVERIFY(!timer.isEnabled());
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
