#include "countingdrill.h"

#include "cardcode.h"
#include "drillview.h"
#include "randomsource.h"

CountingDrill::CountingDrill(DrillView &view, RandomSource &random) : m_view(view), m_random(random)
{}

void CountingDrill::PrepareDeck()
{
    m_shoe.clear();
    m_shoe.reserve(static_cast<std::size_t>(m_decks) * CardCode::CardsPerDeck);
    for (std::int32_t deck = 0; deck < m_decks; ++deck) {
        for (const auto code : CardCode::canonicalOrder())
            m_shoe.emplace_back(code);
    }
    // Taken from the list itself, so the counter and the list cannot disagree.
    m_cardsLeft = static_cast<std::int32_t>(m_shoe.size());
    m_runningCount = 0;
    m_view.showCount(m_runningCount);
}

void CountingDrill::GiveTheCard()
{
    if (m_cardsLeft == 0)
        return;
    const std::int32_t position = m_random.below(m_cardsLeft);
    const auto entry = m_shoe.begin() + position;
    m_currentCard.assign(*entry, 0, MaxCurrentCardLength);
    m_shoe.erase(entry);
    --m_cardsLeft;
}

void CountingDrill::DrawCards()
{
    m_flipCards.clear();
    for (std::int32_t slot = 1; slot <= m_flipSize; ++slot) {
        // The short last flip of a shoe: a slot the shoe has no card for stays without one, so
        // no card is shown, recorded or counted twice.
        if (m_cardsLeft == 0) {
            m_view.blankSlot(slot);
            continue;
        }
        GiveTheCard();
        m_view.showFace(FindTheCard(m_currentCard), slot);
        m_flipCards.push_back(m_currentCard);
    }
}

void CountingDrill::HiLoCount()
{
    for (const auto &code : m_flipCards)
        m_runningCount += CardCode::hiLoValue(code);
    m_view.showCount(m_runningCount);
}

std::int32_t CountingDrill::FindTheCard(std::string_view code)
{
    return CardCode::FindTheCard(code);
}

void CountingDrill::clearLists()
{
    m_shoe.clear();
    m_flipCards.clear();
    m_cardsLeft = 0;
}
