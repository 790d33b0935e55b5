/*
 * Spells out the usual title bar buttons for a window without customised flags, so that clearing
 * two keeps the rest.
 */
#include "windowbuttons.h"

#include <QWidget>

void takeAwayMaximizeButtons(QWidget *window)
{
    Qt::WindowFlags flags = window->windowFlags();
    if (!(flags & Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    // setWindowFlags() hides a window already shown, so call this before showing it.
    window->setWindowFlags(flags &
                           ~(Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint));
}
