#pragma once

#include <QColor>

// The colour the desktop draws its menus in, which the card area is filled with at a shuffle.
// Each platform knows where to read it (in its folder).
QColor systemMenuColour();
