#pragma once

#include <QStringList>

// How the main window is first shown, as the desktop asked when it started the program.
enum class ShowCommand { Maximized = 3, Minimized = 7, Normal = 10 };

// X11 desktops pass "-iconic" or "-maximized"; every other argument is ignored.
ShowCommand showCommandFromArguments(const QStringList &arguments);
