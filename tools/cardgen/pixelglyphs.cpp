/*
 * Sets text from a table of character bitmaps and can double the result. render() goes over the
 * text twice, first to measure it and then to set the pixels, looking up characters with find()
 * both times so that the passes skip the same ones. enlarge() works on a finished bitmap, deciding
 * each new pixel from an old one and its four neighbours.
 */
#include "pixelglyphs.h"

#include <array>
#include <string_view>

namespace {

// The rows of a glyph must be equally long, since render() takes the glyph's width from the first
// row alone. Widths may differ between glyphs: '1' has 3 columns, the others 6.
struct Glyph
{
    char character;
    std::array<std::string_view, PixelGlyphs::Height> rows;
};

// Strokes are two pixels wide so a rank reads at a glance even at 1x.
constexpr std::array<Glyph, 14> Glyphs = {{
    {'0',
     {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'1', {".##", "###", ".##", ".##", ".##", ".##", ".##", ".##", ".##"}},
    {'2',
     {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "##....", "##....", "######"}},
    {'3',
     {".####.", "##..##", "....##", "..###.", "....##", "....##", "....##", "##..##", ".####."}},
    {'4',
     {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##.", "...##."}},
    {'5',
     {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "##..##", ".####."}},
    {'6',
     {"..###.", ".##...", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'7',
     {"######", "....##", "...##.", "...##.", "..##..", "..##..", ".##...", ".##...", ".##..."}},
    {'8',
     {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'9',
     {".####.", "##..##", "##..##", "##..##", ".#####", "....##", "....##", "...##.", ".###.."}},
    {'A',
     {"..##..", ".####.", "##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"}},
    {'J',
     {"..####", "....##", "....##", "....##", "....##", "....##", "##..##", "##..##", ".####."}},
    {'Q',
     {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##.###", ".####.", "....##"}},
    {'K',
     {"##..##", "##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##", "##..##"}},
}};

// Returns null for a character outside the table; callers must check. The pointer leads into the
// constant table and stays valid.
const Glyph *find(QChar character)
{
    for (const Glyph &glyph : Glyphs) {
        if (QChar(glyph.character) == character)
            return &glyph;
    }
    return nullptr;
}

} // namespace

QImage PixelGlyphs::render(const QString &text)
{
    int width = 0;
    for (const QChar character : text) {
        // The gap is added only once something stands before it, so "10" measures 3 + 1 + 6 = 10.
        if (const Glyph *glyph = find(character))
            width += (width > 0 ? 1 : 0) + int(glyph->rows.front().size());
    }
    // Text that is empty or has no known character still gives a blank bitmap one column wide, as
    // a QImage of width 0 would be null. The fill is needed because a new QImage starts with
    // undefined pixels.
    QImage bitmap(qMax(width, 1), Height, QImage::Format_Mono);
    bitmap.fill(0);
    int x = 0;
    for (const QChar character : text) {
        const Glyph *glyph = find(character);
        if (!glyph)
            continue;
        for (int row = 0; row < Height; ++row) {
            const std::string_view line = glyph->rows[row];
            for (int column = 0; column < int(line.size()); ++column) {
                if (line[column] == '#')
                    bitmap.setPixel(x + column, row, 1);
            }
        }
        // Leaves the blank column behind the glyph. After the last glyph x may pass the width,
        // which does no harm since nothing more is set.
        x += int(glyph->rows.front().size()) + 1;
    }
    return bitmap;
}

QImage PixelGlyphs::enlarge(const QImage &bitmap)
{
    // Pixels beyond the edge count as clear, so strokes touching the border are rounded like those
    // inside.
    const auto at = [&bitmap](int x, int y) {
        return bitmap.rect().contains(x, y) && bitmap.pixelIndex(x, y) != 0;
    };
    QImage big(bitmap.width() * 2, bitmap.height() * 2, QImage::Format_Mono);
    big.fill(0);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const bool p = at(x, y);
            const bool up = at(x, y - 1);
            const bool left = at(x - 1, y);
            const bool right = at(x + 1, y);
            const bool down = at(x, y + 1);
            // A quarter departs from p only where its two adjoining neighbours agree and both
            // opposite ones differ from them. Take the clear top-left pixel of '0': right and down
            // are set, up and left are clear, so bottomRight becomes set and the other three stay
            // clear, filling the step in the curve.
            const bool topLeft = (left == up && left != down && up != right) ? up : p;
            const bool topRight = (up == right && up != left && right != down) ? right : p;
            const bool bottomLeft = (down == left && down != right && left != up) ? left : p;
            const bool bottomRight = (right == down && right != up && down != left) ? down : p;
            // Writing to a separate image keeps the neighbours of later pixels as they were.
            big.setPixel(2 * x, 2 * y, topLeft);
            big.setPixel(2 * x + 1, 2 * y, topRight);
            big.setPixel(2 * x, 2 * y + 1, bottomLeft);
            big.setPixel(2 * x + 1, 2 * y + 1, bottomRight);
        }
    }
    return big;
}
