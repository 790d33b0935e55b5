#include "designfont.h"

#include <QFontDatabase>
#include <QStringList>

QFont designFont(int pixelHeight, bool bold)
{
    const QString designed = QStringLiteral("MS Sans Serif");
    QFont font;
    // Qt takes the first family the machine has.
    font.setFamilies(
        QStringList{designed, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    // The desktop's sans serif runs wider than the designed face; narrowed a little, the
    // captions and figures keep the gaps the layout leaves between them. Asked of the font
    // database rather than of a QFontInfo, which would load faces that are never drawn.
    if (!QFontDatabase::hasFamily(designed))
        font.setStretch(QFont::SemiCondensed);
    return font;
}
