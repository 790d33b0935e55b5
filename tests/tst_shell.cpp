/*
 * Runs the shell's parts against a real application object: access keys, the show command, the
 * timer, the lock on maximising, and the box shown for an exception that leaves an event handler.
 * The last of these needs the program's Application class, so the file has its own main instead of
 * Qt Test's macro. A timer that cannot be started reports it by throwing, and the error box is
 * closed from inside its own loop, since the test would otherwise wait for a user.
 */
#include "application.h"
#include "maximizelock.h"
#include "menuaccesskeys.h"
#include "showcommand.h"
#include "switchtimer.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// Throws from its event handler, as a handler meeting a platform failure does.
class FailingHandler : public QObject
{
public:
    bool event(QEvent *event) override
    {
        // Only the posted user event throws; other events, such as those Qt sends by itself, take
        // the normal path.
        if (event->type() == QEvent::User)
            throw std::runtime_error("Not enough timers available");
        return QObject::event(event);
    }
};

} // namespace

// The tests share no fixture: each slot makes its own widgets and timers, so they can be run one
// by one.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void accessKeysAreDistinctAmongSiblings_data();
    void accessKeysAreDistinctAmongSiblings();
    void theShowCommandComesFromTheDesktopsOptions_data();
    void theShowCommandComesFromTheDesktopsOptions();
    void switchingTheTimerToItsStateChangesNothing();
    void theTimerTicksOnlyWhileOn();
    void aMissingTimerIsAnErrorAndLeavesItOff();
    void onlyTheShowCommandMaximises();
    void anEscapingErrorIsShownAndTheLoopGoesOn();
};

void TestShell::accessKeysAreDistinctAmongSiblings_data()
{
    // Captions as they are added to the menu, and the texts they should have after the keys are
    // assigned.
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("first letters where they are free")
        << QStringList{"Game", "Decks", "Flip", "Options", "About"}
        << QStringList{"&Game", "&Decks", "&Flip", "&Options", "&About"};
    // f goes to the first item; the rest prefer the start of their second word to the l in "flip".
    QTest::newRow("the start of a later word when the first is taken")
        << QStringList{"flip 1", "flip 2", "flip 3", "flip 4"}
        << QStringList{"&flip 1", "flip &2", "flip &3", "flip &4"};
    // Keys are compared without regard to case, so t is taken for "time" and i is the next free
    // letter.
    QTest::newRow("case does not make a letter free")
        << QStringList{"Timer", "time", "Show count"}
        << QStringList{"&Timer", "t&ime", "&Show count"};
    QTest::newRow("a digit serves as well as a letter")
        << QStringList{"1 deck", "2 deck"} << QStringList{"&1 deck", "&2 deck"};
    // A doubled & is drawn as one character, while a single one would underline the letter after
    // it.
    QTest::newRow("a caption's own ampersand is shown, not taken as a key")
        << QStringList{"Salt & pepper", "Sugar"} << QStringList{"&Salt && pepper", "S&ugar"};
    // The third caption has only a, which the first one holds, so it keeps its text without a
    // mark.
    QTest::newRow("no key is left when every character is taken")
        << QStringList{"ab", "ba", "a"} << QStringList{"&ab", "&ba", "a"};
}

void TestShell::accessKeysAreDistinctAmongSiblings()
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

void TestShell::theShowCommandComesFromTheDesktopsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The enum is compared by number, which also pins its values: 10 for normal, 7 for minimised
    // and 3 for maximised.
    QTest::addColumn<int>("command");
    QTest::newRow("no option shows the window normally") << QStringList{"vantrel"} << 10;
    QTest::newRow("-iconic starts it minimised") << QStringList{"vantrel", "-iconic"} << 7;
    QTest::newRow("-maximized starts it maximised") << QStringList{"vantrel", "-maximized"} << 3;
    QTest::newRow("other arguments are ignored")
        << QStringList{"vantrel", "--maximized", "-Iconic", "file.txt"} << 10;
    // "x" between the two is passed over, and the later -iconic replaces the earlier choice.
    QTest::newRow("the last of the two wins")
        << QStringList{"vantrel", "-maximized", "x", "-iconic"} << 7;
    QTest::newRow("the program's own name is no option") << QStringList{"-iconic"} << 10;
}

void TestShell::theShowCommandComesFromTheDesktopsOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QCOMPARE(int(showCommandFromArguments(arguments)), command);
}

void TestShell::switchingTheTimerToItsStateChangesNothing()
{
    SwitchTimer timer(1000);
    int starts = 0;
    // Wraps the real startTimer so that a needless restart shows up as an extra count.
    timer.setStarter([&starts](QObject &owner, int ms) {
        ++starts;
        return owner.startTimer(ms);
    });
    // Switching off a timer that was never on must not ask for one.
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

void TestShell::theTimerTicksOnlyWhileOn()
{
    SwitchTimer timer(5);
    QSignalSpy ticks(&timer, &SwitchTimer::timeout);
    timer.setEnabled(true);
    // Runs the event loop until two ticks have come, or fails after the macro's time limit.
    QTRY_VERIFY(ticks.count() >= 2);
    timer.setEnabled(false);
    const auto seen = ticks.count();
    // The loop keeps running during this wait, so a tick still to come would be delivered and
    // counted.
    QTest::qWait(30);
    QCOMPARE(ticks.count(), seen);
}

void TestShell::aMissingTimerIsAnErrorAndLeavesItOff()
{
    SwitchTimer timer(1000);
    // An id of 0 is how Qt says that no timer was started.
    timer.setStarter([](QObject &, int) { return 0; });
    // Fails if nothing is thrown or the exception is of another type. The state is checked
    // afterwards because the throw must not leave the timer marked as on.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, timer.setEnabled(true));
    QVERIFY(!timer.isEnabled());
}

void TestShell::onlyTheShowCommandMaximises()
{
    {
        QWidget window;
        auto *lock = new MaximizeLock(&window);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        lock->show(ShowCommand::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Set on the window directly and not through the lock, which has to notice the change by
        // itself.
        window.setWindowState(Qt::WindowMaximized); // as a window manager's command would
        QTRY_VERIFY(!window.isMaximized());
        window.showMinimized(); // minimising stays possible
        QVERIFY(window.isMinimized());
    }
    {
        // A new window, because the permission to be maximised belongs to the first showing.
        QWidget window;
        auto *lock = new MaximizeLock(&window);
        lock->show(ShowCommand::Maximized);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(10);
        QVERIFY(window.isMaximized());
        window.showNormal();
        window.setWindowState(Qt::WindowMaximized); // once restored, not again
        QTRY_VERIFY(!window.isMaximized());
    }
}

void TestShell::anEscapingErrorIsShownAndTheLoopGoesOn()
{
    FailingHandler handler;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer watcher; // looks for the box from inside the loop it runs
    connect(&watcher, &QTimer::timeout, [&] {
        // There is no modal widget until the box is up; the timer then simply tries again 5 ms
        // later.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopping also tells the test below that the box was found.
        watcher.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // Ends the box's own loop, without which the delivery of the event would not return.
        box->accept();
    });
    watcher.start(5);
    // Posted and not called directly, so the exception is thrown while the loop delivers the
    // event. The queue takes ownership of the event, which therefore has to come from new.
    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    QTRY_VERIFY(!watcher.isActive()); // the loop delivered the event and showed the box
    QCOMPARE(title, "Vantrel");
    // The exception's text has no full stop; the box adds one.
    QCOMPARE(text, "Not enough timers available.");
    QCOMPARE(icon, QMessageBox::Critical);
    bool loopRuns = false;
    // A timer of 0 ms fires only if the loop still turns after the error.
    QTimer::singleShot(0, [&] { loopRuns = true; });
    QTRY_VERIFY(loopRuns);
}

int main(int argc, char *argv[])
{
    // The program's own application object, so that its error handling is what is tested.
    Application app(argc, argv);
    // The box takes its title from this name, which the error test compares.
    app.setApplicationName(QStringLiteral("Vantrel"));
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
