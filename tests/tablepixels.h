#pragma once

#include "cardstrip.h"
#include "cardtable.h"

#include <QImage>

// Whether the client area (as drawn at one device pixel per pixel) shows picture index in a slot
// of the table: every opaque pixel of the picture is there, whatever its transparent ones cover.
inline bool showsPicture(const QImage &client, int index, int slot,
                         const CardStrip &strip = CardStrip(1.0))
{
    const QImage picture = strip.picture(index).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shown = client.convertToFormat(QImage::Format_RGB32);
    const QPoint origin = CardTable::slotPosition(slot);
    if (picture.isNull() || !shown.rect().contains(QRect(origin, picture.size())))
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb want = picture.pixel(x, y);
            if (qAlpha(want) == 255 && shown.pixel(origin + QPoint(x, y)) != want)
                return false;
        }
    }
    return true;
}
