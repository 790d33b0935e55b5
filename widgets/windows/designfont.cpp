#include "designfont.h"

#include <QFontDatabase>
#include <QStringList>

QFont designFont(int pixelHeight, bool bold)
{
    // Windows' "MS Sans Serif" is a bitmap font that Qt 6.4 cannot ask for at the designed size:
    // it lists each size by its cell height (13 pixels for 8 points) and asks Windows for that
    // as the text's height, which gives the next size up (10 points, a 16 pixel cell), and the
    // captions run into their figures. "Microsoft Sans Serif" is its outline successor with the
    // same widths, on every Windows since 2000; failing that (under wine), the desktop's own UI
    // font takes its place at the same pixel height.
    QFont font;
    // Qt takes the first family the machine has.
    font.setFamilies(QStringList{QStringLiteral("Microsoft Sans Serif"),
                                 QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
