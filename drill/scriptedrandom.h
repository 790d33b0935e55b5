#pragma once

#include "randomsource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Gives the positions it was told to, in order, each clamped into [0, n); then position 0.
// Lets a test decide exactly which entry of the shoe each draw takes.
class ScriptedRandom final : public RandomSource
{
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<std::int32_t> positions);

    void seedOnce() override {}
    std::int32_t below(std::int32_t n) override;

    // The bounds asked for so far, for tests that check how the drill draws.
    const std::vector<std::int32_t> &requests() const { return m_requests; }

private:
    std::vector<std::int32_t> m_positions;
    std::size_t m_next = 0;
    std::vector<std::int32_t> m_requests;
};
