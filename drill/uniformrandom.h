#pragma once

#include "randomsource.h"

#include <cstdint>
#include <optional>
#include <random>

// A Mersenne Twister drawn without modulo bias. Seeded from the clock unless given a seed.
class UniformRandom final : public RandomSource
{
public:
    explicit UniformRandom(std::optional<std::uint32_t> fixedSeed = std::nullopt);

    void seedOnce() override;
    std::int32_t below(std::int32_t n) override;

private:
    std::optional<std::uint32_t> m_fixedSeed;
    std::mt19937 m_engine;
};
