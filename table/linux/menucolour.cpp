#include "menucolour.h"

#include <QApplication>
#include <QPalette>

QColor systemMenuColour()
{
    // Qt's menus paint their panel in the Base role of the desktop's menu palette.
    return QApplication::palette("QMenu").color(QPalette::Base);
}
