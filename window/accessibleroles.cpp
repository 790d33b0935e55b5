/*
 * Hands Qt the widget classes' interface factories, which it asks in turn for an object's
 * interface until one answers; they must be in place before a widget's interface is first
 * requested.
 */
#include "accessibleroles.h"

#include "announcer.h"
#include "bevelpanel.h"
#include "cardtable.h"
#include "hideablelabel.h"

#include <QAccessible>

void installAccessibleRoles()
{
    for (const QAccessible::InterfaceFactory factory :
         {&BevelPanel::accessibleInterface, &CardTable::accessibleInterface,
          &HideableLabel::accessibleInterface})
        QAccessible::installFactory(factory);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.4 to 6.7 announce through a notification widget (announcer.h).
    QAccessible::installFactory(&Announcer::accessibleInterface);
#endif
}
