#include "spokenchanges.h"

#include "announcer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>

SpokenChanges::SpokenChanges(QWidget *window, QPushButton *shuffle, QPushButton *flip)
    : QObject(window), m_window(window), m_shuffle(shuffle), m_flip(flip)
{
    m_shuffle->installEventFilter(this);
    m_flip->installEventFilter(this);
}

bool SpokenChanges::eventFilter(QObject *watched, QEvent *event)
{
    // Moved by a handler (Shuffle, the flip that ends the shoe) or back from a menu chosen from
    // the keyboard, the focus arrives as part of a change; a screen reader then reads the button
    // with its description. The mark lasts until the event that moved the focus is done.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::OtherFocusReason || reason == Qt::MenuBarFocusReason) {
            m_focusArrival = static_cast<QWidget *>(watched);
            QMetaObject::invokeMethod(
                this, [this] { m_focusArrival = nullptr; }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void SpokenChanges::say(const QString &text)
{
    m_flip->setAccessibleDescription(text);
    m_shuffle->setAccessibleDescription(text);
    const QWidget *focus = QApplication::focusWidget();
    // The screen reader asks for the description after this event, so it hears the new words
    // with the button; an announcement as well would say them twice.
    const bool readOnArrival = m_focusArrival && m_focusArrival == focus;
    m_focusArrival = nullptr;
    // From Qt 6.8 the words are announced, which Orca speaks from 45.2 on. Orca 48 also speaks
    // a new description of the focused control (Orca 43 did not): an announcement as well
    // would say them twice.
    const bool readAsFocusedDescription =
        QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && (focus == m_flip || focus == m_shuffle);
    if (!readOnArrival && !readAsFocusedDescription)
        announce(m_window, text);
}
