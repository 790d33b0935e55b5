/*
 * Checks what MaximizeLock does to a window's flags once attached, and to its states after showing
 * the window. Each test takes its rows from the _data slot of the same name, which Qt Test runs
 * first. The flag test never shows its window; the state test shows it through the lock, may
 * restore it, may ask for a state, then waits for the expected one.
 */
#include "maximizelock.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

// The lock's policy on the headless platform, where Qt's own window states are all there is.
class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void stateAsked_data();
    void stateAsked();
};

void TestWindowManager::buttons_data()
{
    QTest::addColumn<Qt::WindowFlags>("asked");
    QTest::addColumn<Qt::WindowFlags>("kept");
    QTest::addColumn<Qt::WindowFlags>("taken");

    const Qt::WindowFlags maximize = Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint;
    QTest::newRow("a window that asks for no buttons gets the usual ones less maximise")
        << Qt::WindowFlags(Qt::Window)
        << (Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
            Qt::WindowCloseButtonHint)
        << maximize;
    // Minimise is among the flags that must be absent, as this window did not name it: the lock
    // may not add buttons of its own.
    QTest::newRow("a window that names its buttons keeps them less maximise and fullscreen")
        << (Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
            maximize)
        << (Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
        << (Qt::WindowMinimizeButtonHint | maximize);
}

void TestWindowManager::buttons()
{
    QFETCH(Qt::WindowFlags, asked);
    QFETCH(Qt::WindowFlags, kept);
    QFETCH(Qt::WindowFlags, taken);

    QWidget window(nullptr, asked);
    new MaximizeLock(&window); // owned by the window
    // Masked, so flags in neither column are not judged: each kept flag must be set and, below,
    // each taken one clear.
    QCOMPARE(window.windowFlags() & kept, kept);
    QCOMPARE(window.windowFlags() & taken, Qt::WindowFlags());
}

void TestWindowManager::stateAsked_data()
{
    QTest::addColumn<ShowCommand>("command");
    QTest::addColumn<bool>("restoredFirst");
    QTest::addColumn<Qt::WindowStates>("asked");
    QTest::addColumn<Qt::WindowStates>("expected");

    const Qt::WindowStates none = Qt::WindowNoState;
    const Qt::WindowStates maximized = Qt::WindowMaximized;
    const Qt::WindowStates fullScreen = Qt::WindowFullScreen;
    const Qt::WindowStates minimized = Qt::WindowMinimized;
    // "asked" as a window manager's command would set it; none asks nothing.
    QTest::newRow("shown normally, the window is normal")
        << ShowCommand::Normal << false << none << none;
    QTest::newRow("shown normally, a maximise is undone")
        << ShowCommand::Normal << false << maximized << none;
    QTest::newRow("shown normally, fullscreen is undone")
        << ShowCommand::Normal << false << fullScreen << none;
    QTest::newRow("shown normally, minimising stays possible")
        << ShowCommand::Normal << false << minimized << minimized;
    // Nothing is asked for here, so the row shows that the lock leaves the maximise of its own
    // start alone.
    QTest::newRow("shown maximised, the window stays maximised")
        << ShowCommand::Maximized << false << none << maximized;
    QTest::newRow("shown maximised and restored, a maximise is undone")
        << ShowCommand::Maximized << true << maximized << none;
    QTest::newRow("shown maximised and restored, fullscreen is undone")
        << ShowCommand::Maximized << true << fullScreen << none;
    QTest::newRow("shown minimised, the window is minimised")
        << ShowCommand::Minimized << false << none << minimized;
}

void TestWindowManager::stateAsked()
{
    QFETCH(ShowCommand, command);
    QFETCH(bool, restoredFirst);
    QFETCH(Qt::WindowStates, asked);
    QFETCH(Qt::WindowStates, expected);

    const QSize shownAt(300, 200);
    QWidget window;
    window.resize(shownAt);
    auto *lock = new MaximizeLock(&window); // owned by the window
    lock->show(command);
    // A minimised window need not be exposed, so waiting for that could fail the row.
    if (command != ShowCommand::Minimized)
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Ends the maximised start before anything is asked. Waiting for the old size makes sure that
    // the later request meets a restored window.
    if (restoredFirst) {
        QVERIFY(window.isMaximized());
        window.showNormal();
        QTRY_COMPARE(window.size(), shownAt);
    }
    // setWindowState replaces the whole set of states, so passing none would itself restore the
    // window that has to stay maximised.
    if (asked != Qt::WindowNoState)
        window.setWindowState(asked);
    // What the lock would undo it undoes from the event loop, with no wait.
    QCoreApplication::processEvents();
    QTRY_COMPARE(window.windowState(), expected);
    // A cleared state is not enough: the window must also be back at 300 by 200.
    if (expected == Qt::WindowNoState)
        QTRY_COMPARE(window.size(), shownAt);
}

QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
