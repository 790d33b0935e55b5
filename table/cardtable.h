#pragma once

#include "cardstrip.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

// The table: the card area between the two panels, with four slots for faces. It keeps its
// drawing operations since the card area was last filled, and the pixels they left, so a repaint
// (window uncovered, restored, resized) shows exactly the same pixels again, and a screen of
// another pixel density gets the same table drawn afresh at its own density.
class CardTable : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 4;
    // What an empty slot shows.
    static constexpr int NoPicture = -1;
    // The card area in the window's client area: columns 5 to 348, rows 40 to 158.
    static constexpr QRect Area{5, 40, 344, 119};

    explicit CardTable(QWidget *parent = nullptr);

    // Top left corner of slot 1 to 4, in the window's client area.
    static QPoint slotPosition(int slot);

    // Draws picture index in the slot; its transparent pixels keep what the slot showed.
    void showFace(int index, int slot);
    // Fills a slot that a flip had no card for with the card-area colour.
    void blankSlot(int slot);
    // Fills the card area with the menu colour and puts the back in slot 1.
    void clear();

    // The picture index that slot 1 to 4 shows last, or NoPicture.
    int picture(int slot) const;

    static QColor cardAreaColour();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // One drawing operation: the card area filled with a colour, a picture drawn in a slot, or a
    // slot blanked.
    struct Drawing
    {
        enum class Kind { Fill, Picture, Blank } kind;
        int slot = 0;
        int picture = 0;
        QColor colour;
    };

    QRect slotRect(int slot) const;
    void apply(const Drawing &drawing);
    void paintDrawing(QPainter &painter, const Drawing &drawing) const;
    // A surface at the current pixel density, made when there is none or the density changed;
    // the next paint draws every drawing on it.
    void makeSurface();
    // Draws on the surface what was added since it was last drawn.
    void drawPending();

    CardStrip m_strip;
    // Until the first flip or shuffle the table shows what it showed at start-up, painted
    // straight from the drawings: no surface is kept before it is needed.
    QPixmap m_surface;
    std::vector<Drawing> m_drawings;
    // How many of the drawings the surface shows.
    std::size_t m_drawn = 0;
};
