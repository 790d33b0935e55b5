/*
 * Replays scripted draws, and records every requested bound even after the script has run out.
 */
#include "scriptedrandom.h"

#include <algorithm>
#include <utility>

ScriptedRandom::ScriptedRandom(std::vector<std::int32_t> positions)
    : m_positions(std::move(positions))
{}

std::int32_t ScriptedRandom::below(std::int32_t n)
{
    m_requests.push_back(n);
    const std::int32_t wanted = m_next < m_positions.size() ? m_positions[m_next++] : 0;
    // The inner max keeps clamp's bounds in order when n is 0.
    return std::clamp(wanted, 0, std::max(n - 1, 0));
}
