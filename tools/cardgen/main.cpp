#include "cardpainter.h"
#include "iconpainter.h"
#include "iconsizes.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

#include <array>

namespace {

// The pictures use a handful of colours: stored with an exact colour table they decode several
// times faster at start-up, pixel for pixel the same.
QImage withPalette(const QImage &image)
{
    QList<QRgb> table;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (!table.contains(line[x]))
                table.append(line[x]);
        }
    }
    if (table.size() > 256)
        return image;
    return argb.convertToFormat(QImage::Format_Indexed8, table,
                                Qt::ThresholdDither | Qt::AvoidDither);
}

// Fixed writer settings, and no metadata that could vary with the machine, so the same code
// always writes the same bytes.
bool save(QImage image, const QString &path)
{
    constexpr int DotsPerMeter = 3780; // 96 dots per inch
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    QImageWriter writer(path, "png");
    writer.setQuality(0); // strongest compression
    if (writer.write(image))
        return true;
    QTextStream(stderr) << "cannot write " << path << ": " << writer.errorString() << '\n';
    return false;
}

QImage readmeStrip()
{
    // A few faces and the back, at 1x and under them at 2x, for the README.
    constexpr std::array<int, 7> Shown = {51, 46, 40, 37, 34, 20, CardSheet::BackIndex};
    constexpr int Gap = 6;
    const int step = CardPainter::Width + Gap;
    QImage strip(int(Shown.size()) * step * 2 - Gap * 2, CardPainter::Height * 3 + Gap,
                 QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    for (int i = 0; i < int(Shown.size()); ++i) {
        const QImage small = CardPainter(1).picture(Shown[i]);
        const QImage big = CardPainter(2).picture(Shown[i]);
        for (int y = 0; y < big.height(); ++y) {
            for (int x = 0; x < big.width(); ++x) {
                if (x < small.width() && y < small.height())
                    strip.setPixel(i * step + x, y, small.pixel(x, y));
                strip.setPixel(i * step * 2 + x, CardPainter::Height + Gap + y, big.pixel(x, y));
            }
        }
    }
    return strip;
}

} // namespace

int main(int argc, char *argv[])
{
    // Nothing is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: vantrel-cardgen OUTDIR\n"
                               "writes OUTDIR/cards/cards.png, OUTDIR/cards/cards@2x.png,\n"
                               "OUTDIR/cards/back.png, OUTDIR/cards/back@2x.png,\n"
                               "OUTDIR/icons/vantrel-SIZE.png and OUTDIR/readme-cards.png\n";
        return 2;
    }
    const QDir out(arguments.at(1));
    if (!out.mkpath(QStringLiteral("cards")) || !out.mkpath(QStringLiteral("icons"))) {
        QTextStream(stderr) << "cannot create folders under " << out.path() << '\n';
        return 1;
    }

    bool ok =
        save(withPalette(CardPainter(1).sheet()), out.filePath(QStringLiteral("cards/cards.png")));
    ok = save(withPalette(CardPainter(2).sheet()),
              out.filePath(QStringLiteral("cards/cards@2x.png"))) &&
         ok;
    // The back again on its own: the only picture the window shows at start, read without the
    // sheet.
    ok = save(withPalette(CardPainter(1).picture(CardSheet::BackIndex)),
              out.filePath(QStringLiteral("cards/back.png"))) &&
         ok;
    ok = save(withPalette(CardPainter(2).picture(CardSheet::BackIndex)),
              out.filePath(QStringLiteral("cards/back@2x.png"))) &&
         ok;
    for (const int size : IconSizes) {
        const QString name = QStringLiteral("icons/vantrel-%1.png").arg(size);
        ok = save(IconPainter(size).picture(), out.filePath(name)) && ok;
    }
    ok = save(readmeStrip(), out.filePath(QStringLiteral("readme-cards.png"))) && ok;
    return ok ? 0 : 1;
}
