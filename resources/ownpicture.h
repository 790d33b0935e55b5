#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

// Reads one of the program's own PNG pictures (cards, back, icons). Told the format and not to
// guess, QImageReader goes straight to Qt's built-in PNG reader; left to guess, it first loads
// every image-format plugin on the machine to ask each whether it reads PNG. A file name ending
// in "@2x" gives the picture a device pixel ratio of 2, as QImage(path) would.
inline QImage readOwnPicture(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
