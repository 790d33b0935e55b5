#pragma once

#include <QWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "notificationspeech.h"

#include <QAccessible>

#include <functional>
#endif

// Speaks the text through the screen reader, if one listens, on behalf of the window, without
// moving the focus. From Qt 6.8 that is Qt's announcement event, said politely: after what the
// screen reader is saying. The one place that knows how.
void announce(QWidget *window, const QString &text);

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// For Qt 6.4 to 6.7, which have no announcement event; goes with Qt 6.8 as the oldest Qt. Screen
// readers ignore changed names of unfocused widgets, but speak a notification that appears. So
// the announcer is a notification of no size that appears again with each new text. Nothing of
// it is ever painted. (Orca 48 says such a notification twice, with the word "notification"
// between; the announcement event it says once.)
class Announcer : public QWidget
{
    Q_OBJECT

public:
    using ListeningCheck = std::function<bool()>;
    // Gives the announcer its new text and has the screen reader speak it.
    using Speech = std::function<void(QWidget *announcer, const QString &text)>;

    explicit Announcer(QWidget *parent);

    // Qt's accessibility factory for this class (QAccessible::installFactory): a notification,
    // which a screen reader speaks as it appears, without the focus moving.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);

    // With no screen reader listening, the text is only kept as the notification's name.
    void say(const QString &text);

    // Lets a test stand in for a screen reader that listens.
    void setListeningCheck(ListeningCheck check) { m_listening = std::move(check); }
    // Lets a test hear what the platform's screen reader would be handed, where Qt's
    // accessibility does not pass it on.
    void setSpeech(Speech speech) { m_speech = std::move(speech); }

private:
    ListeningCheck m_listening = &QAccessible::isActive;
    Speech m_speech = &speakNotification;
};
#endif
