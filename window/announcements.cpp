/*
 * Builds the spoken sentences from plain values and keeps no state. Card codes and picture indexes
 * become words by way of CardCode's tables, and the longer sentences are put together from the
 * shorter ones. A code or index that names nothing gives an empty string, which a caller can test
 * for.
 */
#include "announcements.h"

#include "cardcode.h"

#include <QStringList>

#include <array>

namespace Announcements {

namespace {

// Looked up by a rank's position in CardCode::Ranks, so both must keep the same order; the asserts
// below compare just their lengths.
constexpr std::array<const char *, 13> RankWords{"two",   "three", "four", "five", "six",
                                                 "seven", "eight", "nine", "ten",  "jack",
                                                 "queen", "king",  "ace"};
constexpr std::array<const char *, 4> SuitWords{"clubs", "diamonds", "hearts", "spades"};
static_assert(RankWords.size() == CardCode::Ranks.size());
static_assert(SuitWords.size() == CardCode::Suits.size());

QString plural(std::int32_t n, const char *one, const char *many)
{
    // 1 gives "1 card", 0 and 2 give "0 cards" and "2 cards".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// Flip stays disabled after such a choice until Shuffle enables it again.
QString waitsForShuffle(const QString &setting)
{
    return setting + QStringLiteral(", Flip waits for a shuffle");
}

} // namespace

QString card(std::string_view code)
{
    // Checked first, as both characters are read below.
    if (code.size() != 2)
        return {};
    const auto rank = CardCode::Ranks.find(code[0]);
    const auto suit = CardCode::Suits.find(code[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos)
        return {};
    return QStringLiteral("%1 of %2")
        .arg(QLatin1String(RankWords[rank]), QLatin1String(SuitWords[suit]));
}

QString picture(std::int32_t index)
{
    if (index == CardCode::BackIndex)
        return QStringLiteral("card back");
    if (index < 0 || index > CardCode::BackIndex)
        return {};
    return card(CardCode::canonicalOrder()[static_cast<std::size_t>(index)]);
}

QString count(std::int32_t runningCount)
{
    if (runningCount > 0)
        return QStringLiteral("count plus %1").arg(runningCount);
    // Widened before the sign is turned: the lowest 32-bit value has no positive counterpart in 32
    // bits.
    if (runningCount < 0)
        return QStringLiteral("count minus %1").arg(-static_cast<std::int64_t>(runningCount));
    return QStringLiteral("count 0");
}

// One seven of hearts that ends the shoe, with the count at 1 and 42 seconds measured, gives
// "seven of hearts, 0 left, count plus 1, shoe finished in 42 seconds". The seconds are left out
// while cards remain.
QString flip(const CardList &dealt, std::int32_t cardsLeft, std::optional<std::int32_t> shownCount,
             std::optional<std::int32_t> timedSeconds)
{
    QStringList parts;
    for (const auto &code : dealt)
        parts << card(code);
    parts << QStringLiteral("%1 left").arg(cardsLeft);
    if (shownCount)
        parts << count(*shownCount);
    if (cardsLeft == 0) {
        parts << (timedSeconds ? QStringLiteral("shoe finished in %1")
                                     .arg(plural(*timedSeconds, "second", "seconds"))
                               : QStringLiteral("shoe finished"));
    }
    return parts.join(QStringLiteral(", "));
}

QString shuffled(std::int32_t cardsLeft)
{
    return QStringLiteral("shuffled, %1 cards").arg(cardsLeft);
}

QString decksChosen(std::int32_t decks)
{
    return waitsForShuffle(plural(decks, "deck", "decks"));
}

QString flipSizeChosen(std::int32_t flipSize)
{
    return waitsForShuffle(plural(flipSize, "card", "cards") + QStringLiteral(" a flip"));
}

QString countShown(std::optional<std::int32_t> shownCount)
{
    // Tests whether there is a count, not its value, so a shown zero is still read as "count 0".
    return shownCount ? count(*shownCount) : QStringLiteral("count hidden");
}

QString timerSwitched(bool on)
{
    return on ? QStringLiteral("timer on, from the next flip") : QStringLiteral("timer off");
}

QString verySlowly(std::int32_t limitSeconds)
{
    // In whole hours where the limit is some: "an hour has passed".
    constexpr std::int32_t hour = 60 * 60;
    // The verb goes with the noun so that it agrees in number: 90 gives "90 seconds have", 7200
    // gives "2 hours have".
    QString passed = plural(limitSeconds, "second has", "seconds have");
    if (limitSeconds == hour)
        passed = QStringLiteral("an hour has");
    else if (limitSeconds % hour == 0)
        passed = plural(limitSeconds / hour, "hour has", "hours have");
    return QStringLiteral("very slowly: %1 passed, the timer stopped").arg(passed);
}

} // namespace Announcements
