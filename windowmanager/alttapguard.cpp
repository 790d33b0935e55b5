#include "alttapguard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace {

bool isAlt(int key)
{
    return key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Meta;
}

} // namespace

AltTapGuard::AltTapGuard(QWidget *window) : QObject(window), m_window(window)
{
    m_window->installEventFilter(this);
}

bool AltTapGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        // Keys are read where they reach the window from the platform, once each and after the
        // menu bar has acted on them (it reads them from the application, before any window).
        if (event->type() == QEvent::Show && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this); // installed once, however often
        else if (event->type() == QEvent::WindowStateChange && m_altDown)
            m_taken = true;
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                keyPressed(key);
            else
                keyReleased(key);
        }
    }
    return QObject::eventFilter(watched, event);
}

void AltTapGuard::keyPressed(const QKeyEvent *key)
{
    m_tapped = false;
    if (isAlt(key->key())) {
        if (!m_altDown)
            m_focusBefore = QApplication::focusWidget();
        m_altDown = true;
        m_taken = false;
        m_pressed.clear();
    } else {
        m_pressed.insert(key->key());
    }
}

void AltTapGuard::keyReleased(const QKeyEvent *key)
{
    if (isAlt(key->key())) {
        if (!m_altDown)
            return;
        m_altDown = false;
        m_tapped = true;
        if (m_taken)
            giveBackTheKeyboard();
        return;
    }
    if (m_pressed.remove(key->key()))
        return;
    // Released, never pressed: the desktop took the press.
    if (m_altDown)
        m_taken = true;
    else if (m_tapped)
        giveBackTheKeyboard();
}

void AltTapGuard::giveBackTheKeyboard()
{
    m_tapped = false;
    m_taken = false;
    if (m_focusBefore && qobject_cast<QMenuBar *>(QApplication::focusWidget()) &&
        !QApplication::activePopupWidget())
        m_focusBefore->setFocus(Qt::MenuBarFocusReason);
}
