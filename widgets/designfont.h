#pragma once

#include <QFont>

// The windows are laid out for "MS Sans Serif" with text 13 pixels high. Where the machine lacks
// it, the desktop's sans serif takes its place at the same pixel height.
QFont designFont(int pixelHeight, bool bold = false);
