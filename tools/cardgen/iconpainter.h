#pragma once

#include <QImage>

// The application icon: an ace of spades laid over a jack of hearts, drawn on a 32-pixel grid
// at any size, in a handful of flat colours.
class IconPainter
{
public:
    static constexpr int GridSize = 32;

    explicit IconPainter(int size) : m_size(size) {}

    QImage picture() const;

private:
    int m_size = GridSize;
};
