#include "alttapguard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace {

// The keys whose release ends an Alt tap for Qt's menu bar: Alt, and Meta, which the Alt key
// sends when pressed under Shift.
bool isAltOrMeta(int key)
{
    return key == Qt::Key_Alt || key == Qt::Key_Meta;
}

// An Alt press as Qt's menu bar takes it to begin an Alt tap: Alt or Meta with the Alt modifier
// alone. Not the Super key: X11 delivers it as Qt::Key_Meta too, but with the Meta modifier,
// and GNOME and KDE take a tap of it for their overview or launcher, whose release the window
// may never see.
bool beginsAltTap(const QKeyEvent *key)
{
    return isAltOrMeta(key->key()) && key->modifiers() == Qt::AltModifier;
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
    if (beginsAltTap(key)) {
        if (!m_altDown)
            m_focusBefore = QApplication::focusWidget();
        m_altDown = true;
        m_taken = false;
        m_pressed.clear();
    } else if (!(m_altDown && key->key() == Qt::Key_Meta)) {
        // Super under Alt leaves the tap going, as it does for the menu bar.
        m_pressed.insert(key->key());
    }
}

void AltTapGuard::keyReleased(const QKeyEvent *key)
{
    if (m_altDown && isAltOrMeta(key->key())) {
        m_altDown = false;
        m_tapped = true;
        if (m_taken)
            giveBackTheKeyboard();
        return;
    }
    // An Alt or Super that began no tap is no other key of one either.
    if (m_pressed.remove(key->key()) || isAltOrMeta(key->key()))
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
