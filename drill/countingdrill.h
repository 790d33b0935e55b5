#pragma once

#include "cardlist.h"

#include <cstdint>
#include <string>
#include <string_view>

class DrillView;
class RandomSource;

// The drill state and its operations: the shoe, the draw, the flip and the Hi/Lo running count.
// All of it is zero or empty until the window first shows and sets decks and flip size.
class CountingDrill
{
public:
    static constexpr std::int32_t MaxDecks = 8;
    static constexpr std::int32_t MaxFlipSize = 4;
    static constexpr std::size_t MaxCurrentCardLength = 255;

    CountingDrill(DrillView &view, RandomSource &random);

    // Refills the shoe for the current number of decks, in canonical order, and zeroes the count.
    void PrepareDeck();
    // Draws one card at random into CurrentCard; does nothing on an empty shoe.
    void GiveTheCard();
    // Deals FlipSize cards into slots 1.. and records them in FlipCards.
    void DrawCards();
    // Adds the Hi/Lo values of the flip to the running count and shows it.
    void HiLoCount();
    static std::int32_t FindTheCard(std::string_view code);

    void setDecks(std::int32_t decks) { m_decks = decks; }
    void setFlipSize(std::int32_t flipSize) { m_flipSize = flipSize; }
    // Empties both lists, as when the window closes.
    void clearLists();

    const CardList &Shoe() const { return m_shoe; }
    const CardList &FlipCards() const { return m_flipCards; }
    std::int32_t CardsLeft() const { return m_cardsLeft; }
    std::int32_t Decks() const { return m_decks; }
    std::int32_t RunningCount() const { return m_runningCount; }
    std::int32_t FlipSize() const { return m_flipSize; }
    const std::string &CurrentCard() const { return m_currentCard; }

private:
    DrillView &m_view;
    RandomSource &m_random;

    CardList m_shoe;
    CardList m_flipCards;
    std::int32_t m_cardsLeft = 0;
    std::int32_t m_decks = 0;
    std::int32_t m_runningCount = 0;
    std::int32_t m_flipSize = 0;
    std::string m_currentCard;
};
