#pragma once

#include <cstdint>

// Where the drill's chance comes from: the program seeds from the clock, tests seed or script it.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // Seeds the source for this run; called once, when the window is first shown.
    virtual void seedOnce() = 0;
    // An integer in [0, n) for n >= 1, every value equally likely.
    virtual std::int32_t below(std::int32_t n) = 0;
};
