#include "maximizelock.h"
#include "x11pager.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

// The lock on a real X server with a real window manager (tests/x11session.sh starts both): the
// window manager's own states and the window's hints, read from outside as a pager reads them,
// after each show command and each request a pager makes.
class TestX11WindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showCommand_data();
    void showCommand();
    void requestUndone_data();
    void requestUndone();
    void cleanup();

private:
    // Makes the window, its lock and the pager that watches it, and shows the window.
    void show(ShowCommand command);
    // The window maximised by its start is restored as a pager asks, and the start is over.
    void restore();
    // The window manager shows the window at this size, in none of the states the lock refuses.
    bool normalAt(QSize size) const;
    // Waits until it does, asking once a step. Under load mutter and metacity were seen to give
    // that for a moment on the way back from fullscreen and then not; QTRY_VERIFY, which asks
    // again after its loop, then failed with a time-out "too short" in a run of two seconds.
    bool becomesNormalAt(QSize size) const;

    // Generous, for a machine whose cores are all busy; each wait ends as soon as it holds.
    static constexpr int Bound = 30000;
    static constexpr QSize ShownAt{450, 250};
    static constexpr std::uint32_t Shown = 1;
    static constexpr std::uint32_t Iconic = 3;
    static constexpr std::uint32_t MinimizeFunction = 1U << 3;
    static constexpr std::uint32_t MaximizeFunction = 1U << 4;

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<X11Pager> m_pager;
};

void TestX11WindowManager::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs Qt's X11 platform and a window manager: run through x11session.sh");
}

void TestX11WindowManager::cleanup()
{
    m_pager.reset();
    m_window.reset();
}

void TestX11WindowManager::show(ShowCommand command)
{
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QStringLiteral("lock"));
    m_window->resize(ShownAt);
    auto *lock = new MaximizeLock(m_window.get()); // owned by the window
    m_pager = std::make_unique<X11Pager>(m_window.get());
    lock->show(command);
}

bool TestX11WindowManager::normalAt(QSize size) const
{
    const QByteArrayList states = m_pager->names("_NET_WM_STATE");
    return m_pager->mapState() == Shown && !(m_window->windowState() & ~Qt::WindowActive) &&
           !states.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
           !states.contains("_NET_WM_STATE_MAXIMIZED_HORZ") &&
           !states.contains("_NET_WM_STATE_FULLSCREEN") && m_window->size() == size;
}

bool TestX11WindowManager::becomesNormalAt(QSize size) const
{
    const QDeadlineTimer deadline(Bound);
    while (!normalAt(size)) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

void TestX11WindowManager::restore()
{
    // Maximised by the window manager, and active: the start has been seen.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isMaximized() && m_window->width() > ShownAt.width(), Bound);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get(), Bound));
    m_pager->ask(false, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    QVERIFY(becomesNormalAt(ShownAt));
}

void TestX11WindowManager::showCommand_data()
{
    QTest::addColumn<ShowCommand>("command");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<std::uint32_t>("mapState");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("maximizeOffered");

    QTest::newRow("a normal start shows the window at its size, offering no maximising")
        << ShowCommand::Normal << false << Shown << false << false;
    QTest::newRow("a maximised start shows it maximised, offering maximising while it lasts")
        << ShowCommand::Maximized << false << Shown << true << true;
    QTest::newRow("a maximised start restored is back at its size, maximising taken back")
        << ShowCommand::Maximized << true << Shown << false << false;
    QTest::newRow("a minimised start leaves the window iconic, offering no maximising")
        << ShowCommand::Minimized << false << Iconic << false << false;
}

void TestX11WindowManager::showCommand()
{
    QFETCH(ShowCommand, command);
    QFETCH(bool, restored);
    QFETCH(std::uint32_t, mapState);
    QFETCH(bool, maximized);
    QFETCH(bool, maximizeOffered);

    show(command);
    if (restored)
        restore();
    // Read once a step and compared as read: mutter 48, just started, was seen to mark a window
    // shown at a normal start iconic for a moment, and QTRY_COMPARE, which reads again after
    // its loop, failed.
    std::optional<std::uint32_t> state;
    for (const QDeadlineTimer deadline(Bound);
         (state = m_pager->mapState()) != mapState && !deadline.hasExpired();)
        QTest::qWait(20);
    QCOMPARE(state.value_or(0), mapState);
    if (maximized) {
        QTRY_VERIFY_WITH_TIMEOUT(
            m_pager->names("_NET_WM_STATE").contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
                m_pager->names("_NET_WM_STATE").contains("_NET_WM_STATE_MAXIMIZED_HORZ") &&
                m_window->isMaximized() && m_window->width() > ShownAt.width() &&
                m_window->height() > ShownAt.height(),
            Bound);
    } else if (mapState == Shown) {
        QVERIFY(becomesNormalAt(ShownAt));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isMinimized(), Bound);
    }
    // Minimising stays offered; taken away with maximising for a moment, it comes back.
    QTRY_VERIFY_WITH_TIMEOUT(m_pager->motifFunctions().value_or(0) & MinimizeFunction, Bound);
    QCOMPARE(bool(*m_pager->motifFunctions() & MaximizeFunction), maximizeOffered);
}

void TestX11WindowManager::requestUndone_data()
{
    QTest::addColumn<ShowCommand>("command");
    QTest::addColumn<QSize>("chosen");
    QTest::addColumn<QByteArrayList>("states");

    const QByteArray vertically = "_NET_WM_STATE_MAXIMIZED_VERT";
    const QByteArray horizontally = "_NET_WM_STATE_MAXIMIZED_HORZ";
    const QByteArray fullscreen = "_NET_WM_STATE_FULLSCREEN";
    QTest::newRow("a pager's maximise is undone back to the size shown")
        << ShowCommand::Normal << QSize() << QByteArrayList{vertically, horizontally};
    QTest::newRow("a pager's maximise is undone back to a size the user chose")
        << ShowCommand::Normal << QSize(520, 300) << QByteArrayList{vertically, horizontally};
    QTest::newRow("a pager's fullscreen is undone")
        << ShowCommand::Normal << QSize() << QByteArrayList{fullscreen};
    QTest::newRow("a maximise in one direction, vertically, is undone")
        << ShowCommand::Normal << QSize() << QByteArrayList{vertically};
    QTest::newRow("a maximise in one direction, horizontally, is undone")
        << ShowCommand::Normal << QSize() << QByteArrayList{horizontally};
    QTest::newRow("once a maximised start is restored, a maximise is undone")
        << ShowCommand::Maximized << QSize() << QByteArrayList{vertically, horizontally};
    QTest::newRow("once a maximised start is restored, fullscreen is undone")
        << ShowCommand::Maximized << QSize() << QByteArrayList{fullscreen};
}

void TestX11WindowManager::requestUndone()
{
    QFETCH(ShowCommand, command);
    QFETCH(QSize, chosen);
    QFETCH(QByteArrayList, states);

    show(command);
    if (command == ShowCommand::Maximized)
        restore();
    QVERIFY(becomesNormalAt(ShownAt));
    if (chosen.isValid()) {
        m_window->resize(chosen); // as the user's drag would end
        QVERIFY(becomesNormalAt(chosen));
    }
    const QSize before = m_window->size();
    // openbox and KWin do not read the window's Motif hints: every request must be seen to give
    // the state before it is undone, so that one that never reached the window cannot pass.
    // mutter, xfwm4 and metacity read them and refuse maximising; their allowed actions may
    // still name it for a while (xfwm4 until the next change of state), so only the outcome is
    // checked there.
    const QByteArray manager = m_pager->windowManagerName();
    const bool reachesTheWindow = manager == "Openbox" || manager == "KWin";
    m_pager->forget();
    m_pager->ask(true, states);
    if (reachesTheWindow) {
        for (const QByteArray &state : states)
            QTRY_VERIFY2_WITH_TIMEOUT(m_pager->statesSeen().contains(state), state.constData(),
                                      Bound);
    }
    QVERIFY(becomesNormalAt(before));
}

QTEST_MAIN(TestX11WindowManager)
#include "tst_x11windowmanager.moc"
