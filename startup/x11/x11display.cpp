/*
 * Works from the strings it is passed and keeps nothing between calls; only the screen size needs
 * a server, asked over a brief xcb connection of its own.
 */
#include "x11display.h"

#include <xcb/xcb.h>

namespace X11Display {

bool isChosen(const QString &platform)
{
    // A prefix test, so a value with options after the name, such as "xcb:name=value", counts too.
    return platform.isEmpty() || platform.startsWith(QLatin1String("xcb"));
}

QSize screenSize(const QString &display)
{
    xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    QSize size;
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (screen)
            size = QSize(screen->width_in_pixels, screen->height_in_pixels);
    }
    // xcb_connect returns an object even on failure, so both paths disconnect; the screen data
    // belongs to the connection and is copied out before this.
    xcb_disconnect(connection);
    return size;
}

QString whyNotStarted(const QString &platform, const QString &display)
{
    if (!isChosen(platform))
        return QStringLiteral(
                   "the windowing system \"%1\" named by QT_QPA_PLATFORM cannot be started")
            .arg(platform);
    if (display.isEmpty())
        return QStringLiteral("no X display to open: DISPLAY is not set");
    return QStringLiteral("cannot open the X display \"%1\"").arg(display);
}

} // namespace X11Display
