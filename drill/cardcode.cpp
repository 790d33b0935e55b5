/*
 * Builds the 52 card codes at compile time and maps a code back to its index or Hi/Lo value. The
 * table and the lookup share Ranks and Suits, so their indices agree.
 */
#include "cardcode.h"

namespace CardCode {

namespace {

constexpr std::array<std::array<char, 2>, CardsPerDeck> makeCodes()
{
    std::array<std::array<char, 2>, CardsPerDeck> codes{};
    // Suit varies fastest: index 33 gives rank 33 / 4 = 8 ('t') and suit 33 % 4 = 1 ('d').
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = {Ranks[i / Suits.size()], Suits[i % Suits.size()]};
    return codes;
}

constexpr auto Codes = makeCodes();

// The views point into Codes without copying, so Codes must keep static storage.
constexpr std::array<std::string_view, CardsPerDeck> makeViews()
{
    std::array<std::string_view, CardsPerDeck> views{};
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i] = std::string_view(Codes[i].data(), Codes[i].size());
    return views;
}

constexpr auto Canonical = makeViews();

} // namespace

const std::array<std::string_view, CardsPerDeck> &canonicalOrder()
{
    return Canonical;
}

std::int32_t FindTheCard(std::string_view code)
{
    // Exact, case-sensitive comparison; anything else falls back to index 0, the two of clubs.
    if (code.size() != 2)
        return 0;
    const auto rank = Ranks.find(code[0]);
    const auto suit = Suits.find(code[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos)
        return 0;
    // Reverses makeCodes: "td" gives 8 * 4 + 1 = 33.
    return static_cast<std::int32_t>(rank * Suits.size() + suit);
}

std::int32_t hiLoValue(std::string_view code)
{
    if (code.empty())
        return 0;
    switch (code.front()) {
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
        return +1;
    case 't':
    case 'j':
    case 'q':
    case 'k':
    case 'a':
        return -1;
    // 7, 8, 9 and unknown characters count zero.
    default:
        return 0;
    }
}

} // namespace CardCode
