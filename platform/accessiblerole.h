#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

// An accessibility factory that gives every widget of class Widget the role Role, for
// QAccessible::installFactory (installing it again changes nothing).
template <typename Widget, QAccessible::Role Role>
QAccessibleInterface *accessibleWithRole(const QString &className, QObject *object)
{
    if (className == QLatin1String(Widget::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), Role);
    return nullptr;
}
