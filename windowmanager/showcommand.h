#pragma once

// How the main window is first shown, as the desktop asked when it started the program. A
// Wayland compositor may refuse to start a window minimised: the protocol leaves that to it, and
// the window then opens normally.
enum class ShowCommand { Maximized = 3, Minimized = 7, Normal = 10 };
