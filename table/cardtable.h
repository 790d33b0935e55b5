#pragma once

#include "cardstrip.h"

#include <QColor>
#include <QWidget>

#include <array>

class QAccessibleInterface;

// The table: the card area between the two panels, with four slots for faces. It keeps what each
// slot shows and paints from that alone, so a repaint (window uncovered, restored, resized) shows
// the same pixels again, and a screen of another pixel density gets the table drawn afresh.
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

    // Qt's accessibility factory for this class (QAccessible::installFactory): a picture, named
    // after the cards it shows.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);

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
    // What a slot shows. The pictures' only transparent pixels are their corners, the same in
    // every picture that has any, so of the pictures beneath the top one only the last with
    // square corners can show: in the top one's corners.
    struct Slot
    {
        QColor fill;
        int beneath = NoPicture;
        int top = NoPicture;
    };

    QRect slotRect(int slot) const;
    void fill(const QColor &colour);

    CardStrip m_strip;
    QColor m_fill;
    std::array<Slot, SlotCount> m_slots;
};
