#include "designfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

QFont designFont(int pixelHeight, bool bold)
{
    QFont font;
    // Qt takes the first family the machine has.
    font.setFamilies(QStringList{QStringLiteral("MS Sans Serif"),
                                 QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    // The desktop's sans serif runs wider than the designed face; narrowed a little, the
    // captions and figures keep the gaps the layout leaves between them.
    if (QFontInfo(font).family() != QLatin1String("MS Sans Serif"))
        font.setStretch(QFont::SemiCondensed);
    return font;
}
