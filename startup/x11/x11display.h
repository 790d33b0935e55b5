#pragma once

#include <QSize>
#include <QString>

// What start-up asks of the X display before Qt opens it, and the one place that knows which
// QT_QPA_PLATFORM values start Qt on X11.
namespace X11Display {

// Qt starts on X11 when QT_QPA_PLATFORM is empty (this program's default) or names xcb.
bool isChosen(const QString &platform);
// The size in pixels of the display's first screen, or an empty size when it cannot be asked.
QSize screenSize(const QString &display);
// Why Qt could not start its platform, from the environment it was started in.
QString whyNotStarted(const QString &platform, const QString &display);

} // namespace X11Display
