#include "announcer.h"

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessible>
#else
#include <QAccessibleWidget>
#endif

void announce(QWidget *window, const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt passes it on only while a screen reader listens.
    QAccessibleAnnouncementEvent event(window, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    // Made at the first announcement, so that start-up pays nothing for it.
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->say(text);
#endif
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

QAccessibleInterface *Announcer::accessibleInterface(const QString &, QObject *object)
{
    auto *announcer = qobject_cast<Announcer *>(object);
    return announcer ? new QAccessibleWidget(announcer, QAccessible::Notification) : nullptr;
}

void Announcer::say(const QString &text)
{
    // With nobody to hear it, showing the notification again would only cost every flip time.
    if (!m_listening()) {
        setAccessibleName(text);
        return;
    }
    m_speech(this, text);
}
#endif
