#pragma once

#include <QFont>

// The windows are laid out for "MS Sans Serif", its text this many pixels high. Each platform
// gives that face, or the nearest it has at the same pixel height (in its folder).
QFont designFont(int pixelHeight, bool bold = false);
