#pragma once

#include <QStringList>

// How the main window is first shown, as the desktop asked when it started the program.
enum class ShowCommand { Maximized = 3, Minimized = 7, Normal = 10 };

// X11 desktops pass "-iconic" or "-maximized"; every other argument is ignored. A Wayland
// compositor may refuse to start a window minimised: the protocol leaves that to it, and the
// window then opens normally.
ShowCommand showCommandFromArguments(const QStringList &arguments);
