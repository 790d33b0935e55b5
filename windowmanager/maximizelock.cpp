/*
 * Undoes a maximised or fullscreen state of the window it watches, except during a start that
 * show() made maximised. The event filter passes state, size and activation changes to the
 * backend, if there is one. Only a state change then decides whether the start is over and whether
 * a refused state has to go.
 */
#include "maximizelock.h"

#include "maximizelockbackend.h"
#include "windowbuttons.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

MaximizeLock::MaximizeLock(QWidget *window) : QObject(window), m_window(window)
{
    takeAwayMaximizeButtons(m_window);
    m_window->installEventFilter(this);
    m_backend = MaximizeLockBackend::create(m_window, this);
}

void MaximizeLock::show(ShowCommand command)
{
    switch (command) {
    case ShowCommand::Maximized:
        // Set before showMaximized(), since the state change that call brings would otherwise be
        // undone by the filter as a refused state.
        m_starting = true;
        if (m_backend)
            m_backend->startAsked();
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
    if (watched != m_window ||
        (event->type() != QEvent::WindowStateChange && event->type() != QEvent::Resize &&
         event->type() != QEvent::ActivationChange))
        return QObject::eventFilter(watched, event);
    if (m_backend)
        m_backend->windowChanged(event, m_starting);
    if (event->type() != QEvent::WindowStateChange)
        return QObject::eventFilter(watched, event);
    // The first restore ends the start, unless the backend knows it to come too early.
    if (m_starting && !m_window->isMaximized() && (!m_backend || m_backend->startMayEnd())) {
        if (m_backend)
            m_backend->endStart();
        m_starting = false;
    }
    if (m_window->windowState() & Refused && !m_starting) {
        // Undone from the event loop: changing the state inside its own change event is not
        // reliable.
        QTimer::singleShot(0, m_window, [window = m_window] {
            // Reads the state afresh when the timer fires and clears just the refused bits, so a
            // window minimised meanwhile stays minimised.
            window->setWindowState(window->windowState() & ~Refused);
        });
    }
    return QObject::eventFilter(watched, event);
}
