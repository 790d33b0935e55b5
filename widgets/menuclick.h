#pragma once

#include <QAction>
#include <QObject>

#include <utility>

// Connects a menu item's click to its handler. Qt flips a checkable item's check mark before it
// reports the click; here the check marks belong to the handlers, so the mark is put back first
// and the handler sees the item as the user saw it when clicking.
template <typename Handler> void connectMenuClick(QAction *item, QObject *context, Handler handler)
{
    QObject::connect(item, &QAction::triggered, context,
                     [item, handler = std::move(handler)](bool checked) {
                         if (item->isCheckable())
                             item->setChecked(!checked);
                         handler();
                     });
}
