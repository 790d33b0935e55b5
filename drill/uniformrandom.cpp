/*
 * Draws bounded integers from a 32-bit engine by rejection, after seeding it from a fixed value or
 * from the clock.
 */
#include "uniformrandom.h"

#include <chrono>

UniformRandom::UniformRandom(std::optional<std::uint32_t> fixedSeed)
    : m_fixedSeed(fixedSeed), m_engine(fixedSeed.value_or(std::mt19937::default_seed))
{}

void UniformRandom::seedOnce()
{
    if (m_fixedSeed) {
        m_engine.seed(*m_fixedSeed);
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // seed_seq takes 32-bit words, so the 64-bit count goes in as two halves.
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    m_engine.seed(seq);
}

std::int32_t UniformRandom::below(std::int32_t n)
{
    // Also keeps a zero range out of the remainders below.
    if (n <= 1)
        return 0;
    // Reject the lowest (2^32 mod n) values so that every residue is equally likely.
    const auto range = static_cast<std::uint32_t>(n);
    // Unsigned wraparound gives 2^32 - range, which has the same remainder as 2^32: for n = 6 the
    // threshold is 4.
    const std::uint32_t threshold = (0u - range) % range;
    std::uint32_t value = 0;
    do {
        value = static_cast<std::uint32_t>(m_engine());
    } while (value < threshold);
    return static_cast<std::int32_t>(value % range);
}
