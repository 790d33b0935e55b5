#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Card codes are two lower-case characters, rank then suit: "2c", "td", "as".
namespace CardCode {

inline constexpr std::string_view Ranks = "23456789tjqka";
inline constexpr std::string_view Suits = "cdhs";
inline constexpr std::int32_t CardsPerDeck = 52;
// Index 52 is no card: it names the picture of the card back.
inline constexpr std::int32_t BackIndex = 52;

// The 52 codes in canonical order: by rank, then by suit c, d, h, s.
const std::array<std::string_view, CardsPerDeck> &canonicalOrder();

// The card index (position in canonical order) of a code; 0 for a string that names no card.
std::int32_t FindTheCard(std::string_view code);

// The Hi/Lo value of a code, from its rank character alone.
std::int32_t hiLoValue(std::string_view code);

} // namespace CardCode
