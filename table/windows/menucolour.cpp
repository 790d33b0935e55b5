#include "menucolour.h"

#include <windows.h>

QColor systemMenuColour()
{
    // Qt's menu palette on Windows keeps the window colour in its Base role: asked of Windows.
    const COLORREF colour = GetSysColor(COLOR_MENU);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
