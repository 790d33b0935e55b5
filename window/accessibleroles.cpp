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
          &Announcer::accessibleInterface, &HideableLabel::accessibleInterface})
        QAccessible::installFactory(factory);
}
