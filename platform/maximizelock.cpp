#include "maximizelock.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

MaximizeLock::MaximizeLock(QWidget *window) : QObject(window), m_window(window)
{
    m_window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint);
    m_window->installEventFilter(this);
}

void MaximizeLock::show(ShowCommand command)
{
    switch (command) {
    case ShowCommand::Maximized:
        m_maximizedByShowCommand = true;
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
    if (watched == m_window && event->type() == QEvent::WindowStateChange) {
        if (!m_window->isMaximized()) {
            m_maximizedByShowCommand = false;
        } else if (!m_maximizedByShowCommand) {
            // Undone from the event loop: changing the state inside its own change event is
            // not reliable.
            QTimer::singleShot(0, m_window, [window = m_window] {
                window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
