#include "maximizelock.h"

#include <QTest>
#include <QWidget>

class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheShowCommandMaximises();
};

void TestWindowManager::onlyTheShowCommandMaximises()
{
    {
        QWidget window;
        auto *lock = new MaximizeLock(&window);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        lock->show(ShowCommand::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setWindowState(Qt::WindowMaximized); // as a window manager's command would
        QTRY_VERIFY(!window.isMaximized());
        window.showMinimized(); // minimising stays possible
        QVERIFY(window.isMinimized());
    }
    {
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

QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
