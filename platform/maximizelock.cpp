#include "maximizelock.h"

#include <QEvent>
#include <QScreen>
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
    // At a scale where the designed window outgrows the screen (QT_SCALE_FACTOR, QT_FONT_DPI),
    // it starts as large as the screen's free area and within it; its controls keep their
    // places and the window scrolls to them.
    const QRect area = m_window->screen()->availableGeometry();
    if (!area.contains(m_window->geometry())) {
        const QSize size = m_window->size().boundedTo(area.size());
        const QPoint place = m_window->pos();
        m_window->resize(size);
        m_window->move(qBound(area.left(), place.x(), area.right() + 1 - size.width()),
                       qBound(area.top(), place.y(), area.bottom() + 1 - size.height()));
    }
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
