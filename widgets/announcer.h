#pragma once

#include <QAccessible>
#include <QWidget>

#include <functional>

// The way this platform has a screen reader speak a short text without moving the focus. Qt 6.4
// has no announcement event, and screen readers ignore changed names of unfocused widgets; a
// notification that appears is spoken. So the announcer is a notification of no size that
// appears again with each new text. Nothing of it is ever painted.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    using ListeningCheck = std::function<bool()>;

    explicit Announcer(QWidget *parent);

    // Qt's accessibility factory for this class (QAccessible::installFactory): a notification,
    // which a screen reader speaks as it appears, without the focus moving.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);

    void say(const QString &text);

    // Lets a test stand in for a screen reader that listens.
    void setListeningCheck(ListeningCheck check) { m_listening = std::move(check); }

private:
    ListeningCheck m_listening = &QAccessible::isActive;
};

// Speaks the text through the screen reader, if one listens, on behalf of the window; with none
// listening, the text is only kept as the notification's name. The one
// place to change when Qt gains an announcement event of its own.
void announce(QWidget *window, const QString &text);
