#pragma once

#include "drillview.h"

#include <cstdint>
#include <utility>
#include <vector>

// Remembers what the drill asked of the table and the count label.
class RecordingView final : public DrillView
{
public:
    void showCount(std::int32_t runningCount) override { counts.push_back(runningCount); }
    void showFace(std::int32_t cardIndex, std::int32_t slot) override
    {
        faces.emplace_back(cardIndex, slot);
    }
    void blankSlot(std::int32_t slot) override { blanks.push_back(slot); }

    std::vector<std::int32_t> counts;
    std::vector<std::pair<std::int32_t, std::int32_t>> faces; // (card index, slot)
    std::vector<std::int32_t> blanks;
};
