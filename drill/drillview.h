#pragma once

#include <cstdint>

// What the drill asks of the table and the count label; the window implements it, tests too.
class DrillView
{
public:
    virtual ~DrillView() = default;

    virtual void showCount(std::int32_t runningCount) = 0;
    // Slots run 1 to 4 from the left; cardIndex is 0 to 51.
    virtual void showFace(std::int32_t cardIndex, std::int32_t slot) = 0;
    // The shoe had no card for this slot of the flip.
    virtual void blankSlot(std::int32_t slot) = 0;
};
