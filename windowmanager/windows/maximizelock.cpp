#include "maximizelock.h"

#include "windowbuttons.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr Qt::WindowStates Refused = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

MaximizeLock::MaximizeLock(QWidget *window) : QObject(window), m_window(window)
{
    // Without the maximise box Windows itself greys the system menu's Maximize and ignores a
    // double-click on the title bar.
    takeAwayMaximizeButtons(m_window);
    m_window->installEventFilter(this);
}

void MaximizeLock::show(ShowCommand command)
{
    switch (command) {
    case ShowCommand::Maximized:
        m_starting = true;
        m_window->showMaximized();
        break;
    case ShowCommand::Minimized:
        m_window->showMinimized();
        break;
    case ShowCommand::Normal:
        m_window->show();
        break;
    }
}

bool MaximizeLock::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::WindowStateChange)
        return QObject::eventFilter(watched, event);
    // Minimised from the start maximised, the window comes back maximised: only a restore to
    // the normal state ends the start.
    if (m_starting && !(m_window->windowState() & (Refused | Qt::WindowMinimized)))
        m_starting = false;
    if (m_window->windowState() & Refused && !m_starting) {
        // Undone from the event loop: changing the state inside its own change event is not
        // reliable.
        QTimer::singleShot(0, m_window, [window = m_window] {
            window->setWindowState(window->windowState() & ~Refused);
        });
    }
    return QObject::eventFilter(watched, event);
}
