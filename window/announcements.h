#pragma once

#include "cardlist.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

// What a screen reader says for each change a sighted user sees, in words, built from the
// drill's state rather than from what is drawn.
namespace Announcements {

// "seven of hearts" for "7h"; empty for a string that names no card.
QString card(std::string_view code);
// What a table slot shows: a face (card index 0 to 51) or the card back; empty for anything else.
QString picture(std::int32_t index);
// "count plus 1", "count minus 2", "count 0".
QString count(std::int32_t runningCount);

// A flip: the faces dealt in slot order, the cards left, the count while it is shown, and the
// end of the shoe with the seconds the timer measured, if it ran.
QString flip(const CardList &dealt, std::int32_t cardsLeft, std::optional<std::int32_t> shownCount,
             std::optional<std::int32_t> timedSeconds = std::nullopt);

QString shuffled(std::int32_t cardsLeft);
// A new number of decks or cards a flip: it takes effect at the next shuffle.
QString decksChosen(std::int32_t decks);
QString flipSizeChosen(std::int32_t flipSize);
// Show count turned on (the count now) or off.
QString countShown(std::optional<std::int32_t> shownCount);
QString timerSwitched(bool on);
// The timed shoe reached the timer's limit, in seconds, and the timer stopped.
QString verySlowly(std::int32_t limitSeconds);

} // namespace Announcements
