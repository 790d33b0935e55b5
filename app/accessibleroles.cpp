#include "accessibleroles.h"

#include "announcer.h"
#include "bevelpanel.h"
#include "cardtable.h"
#include "hideablelabel.h"

#include <QAccessibleWidget>

namespace {

template <typename Widget> bool is(const QString &className)
{
    return className == QLatin1String(Widget::staticMetaObject.className());
}

QAccessibleInterface *withRole(const QString &className, QObject *object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Qt exposes a plain frame with the role of a window, and a screen reader's review of the
    // window then stops at the panel that holds the focus. A panel is a group within the window.
    if (is<BevelPanel>(className))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    // The table is a picture, named after the cards it shows.
    if (is<CardTable>(className))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Before Qt 6.8's announcement event, a notification that appears is what a screen reader
    // speaks without the focus moving.
    if (is<Announcer>(className))
        return new QAccessibleWidget(widget, QAccessible::Notification);
#endif
    // A count hidden and shown again is reviewed again.
    if (is<HideableLabel>(className))
        return static_cast<HideableLabel *>(widget)->makeAccessible();
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    QAccessible::installFactory(withRole);
}
