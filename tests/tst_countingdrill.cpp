/*
 * Tests CountingDrill, which deals a shoe in flips and keeps a Hi-Lo running count. A recording
 * view keeps what the drill showed, and a scripted random source decides which shoe position each
 * draw takes, so exact cards can be expected. Two tests use UniformRandom instead and check totals
 * over whole shoes. The order of calls is to set the deck count, prepare the shoe, then draw a
 * flip and count it, because HiLoCount adds the flip last drawn.
 */
#include "cardcode.h"
#include "countingdrill.h"
#include "recordingview.h"
#include "scriptedrandom.h"
#include "uniformrandom.h"

#include <QTest>

#include <map>
#include <string>
#include <vector>

namespace {

// A drill wired to a recording view and a scripted random source.
struct Fixture
{
    // Decks and flip size are set before PrepareDeck, which builds the shoe from the deck count
    // then in force. The view has therefore already seen one count of 0 when a test starts.
    explicit Fixture(std::int32_t decks = 1, std::int32_t flipSize = 1,
                     std::vector<std::int32_t> positions = {})
        : random(std::move(positions)), drill(view, random)
    {
        drill.setDecks(decks);
        drill.setFlipSize(flipSize);
        drill.PrepareDeck();
    }

    // view and random come before drill because members are constructed in declaration order and
    // drill is given both.
    RecordingView view;
    ScriptedRandom random;
    CountingDrill drill;
};

// The expected shoe, built without the drill: the 52 canonical codes repeated deck after deck, so
// deck d, counted from 0, begins at index 52 * d.
CardList canonicalShoe(int decks)
{
    CardList shoe;
    for (int d = 0; d < decks; ++d) {
        for (const auto code : CardCode::canonicalOrder())
            shoe.emplace_back(code);
    }
    return shoe;
}

} // namespace

class TestCountingDrill : public QObject
{
    Q_OBJECT

private slots:
    void stateIsEmptyBeforeTheFirstShowing();
    void prepareDeckBuildsCanonicalCopies_data();
    void prepareDeckBuildsCanonicalCopies();
    void prepareDeckMidShoeStartsAFreshShoe();
    void changingDecksAloneLeavesTheShoe();
    void giveTheCardTakesTheScriptedPosition_data();
    void giveTheCardTakesTheScriptedPosition();
    void giveTheCardOnAnEmptyShoeChangesNothing();
    void drawingOutAShoeYieldsEveryCodeOncePerDeck_data();
    void drawingOutAShoeYieldsEveryCodeOncePerDeck();
    void aFlipShowsAndRecordsItsCardsInSlotOrder();
    void hiLoCountAddsTheFlip_data();
    void hiLoCountAddsTheFlip();
    void everyShoeDealtFlipByFlipEndsAtZero_data();
    void everyShoeDealtFlipByFlipEndsAtZero();
    void theShortLastFlipBlanksTheSlotsWithoutACard();
};

void TestCountingDrill::stateIsEmptyBeforeTheFirstShowing()
{
    RecordingView view;
    ScriptedRandom random;
    const CountingDrill drill(view, random);
    QCOMPARE(drill.Decks(), 0);
    QCOMPARE(drill.FlipSize(), 0);
    QCOMPARE(drill.CardsLeft(), 0);
    QCOMPARE(drill.RunningCount(), 0);
    QVERIFY(drill.Shoe().empty());
    QVERIFY(drill.FlipCards().empty());
    QVERIFY(drill.CurrentCard().empty());
}

void TestCountingDrill::prepareDeckBuildsCanonicalCopies_data()
{
    QTest::addColumn<int>("decks");
    for (int decks = 1; decks <= CountingDrill::MaxDecks; ++decks)
        QTest::addRow("%d deck shoe holds %d cards in canonical order", decks, 52 * decks) << decks;
}

void TestCountingDrill::prepareDeckBuildsCanonicalCopies()
{
    QFETCH(int, decks);
    Fixture f(decks);
    QCOMPARE(f.drill.CardsLeft(), 52 * decks);
    QVERIFY(f.drill.Shoe() == canonicalShoe(decks));
    QCOMPARE(f.drill.RunningCount(), 0);
    QCOMPARE(f.view.counts, std::vector<std::int32_t>{0});
}

void TestCountingDrill::prepareDeckMidShoeStartsAFreshShoe()
{
    Fixture f(2, 2, {0, 0, 0, 0}); // draws 2c, 2d, 2h, 2s: +4
    // Each flip takes two cards and is counted before the next one replaces it: the count goes
    // from 0 to 2, then to 4.
    f.drill.DrawCards();
    f.drill.HiLoCount();
    f.drill.DrawCards();
    f.drill.HiLoCount();
    QCOMPARE(f.drill.RunningCount(), 4);
    f.drill.PrepareDeck();
    QCOMPARE(f.drill.CardsLeft(), 104);
    QVERIFY(f.drill.Shoe() == canonicalShoe(2));
    QCOMPARE(f.drill.RunningCount(), 0);
    QCOMPARE(f.view.counts.back(), 0);
    QCOMPARE(f.drill.FlipCards().size(), 2u); // the last flip stays recorded
}

void TestCountingDrill::changingDecksAloneLeavesTheShoe()
{
    Fixture f(8);
    // The new deck count does not touch the shoe yet; its 8 * 52 = 416 cards stay until
    // PrepareDeck.
    f.drill.setDecks(1);
    QCOMPARE(f.drill.CardsLeft(), 416);
    QCOMPARE(f.drill.Shoe().size(), 416u);
    f.drill.PrepareDeck();
    QCOMPARE(f.drill.CardsLeft(), 52);
}

void TestCountingDrill::giveTheCardTakesTheScriptedPosition_data()
{
    QTest::addColumn<int>("decks");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the first entry is the two of clubs") << 1 << 0 << "2c";
    QTest::newRow("the last entry of one deck is the ace of spades") << 1 << 51 << "as";
    // The canonical order runs through the four suits of each rank, clubs, diamonds, hearts,
    // spades, from two up to ace, so kd is at 4 * 11 + 1 = 45.
    QTest::newRow("a middle entry is taken out of the middle") << 1 << 45 << "kd";
    QTest::newRow("the second deck starts again at the two of clubs") << 2 << 52 << "2c";
    QTest::newRow("the last of eight decks is an ace of spades") << 8 << 415 << "as";
}

void TestCountingDrill::giveTheCardTakesTheScriptedPosition()
{
    QFETCH(int, decks);
    QFETCH(int, position);
    QFETCH(QString, expected);

    Fixture f(decks, 1, {position});
    CardList rest = f.drill.Shoe();
    rest.erase(rest.begin() + position);

    f.drill.GiveTheCard();
    QCOMPARE(f.drill.CurrentCard(), expected.toStdString());
    QCOMPARE(f.drill.CardsLeft(), 52 * decks - 1);
    QVERIFY(f.drill.Shoe() == rest); // exactly that entry gone, the others in their order
    // One number was asked for, with the shoe's size before the draw as its bound.
    QCOMPARE(f.random.requests(), std::vector<std::int32_t>{52 * decks});
}

void TestCountingDrill::giveTheCardOnAnEmptyShoeChangesNothing()
{
    // Taking position 0 each time deals the shoe in canonical order, so the ace of spades comes
    // last.
    Fixture f(1, 1, std::vector<std::int32_t>(52, 0));
    for (int i = 0; i < 52; ++i)
        f.drill.GiveTheCard();
    QCOMPARE(f.drill.CurrentCard(), std::string("as"));
    QCOMPARE(f.drill.CardsLeft(), 0);
    QVERIFY(f.drill.Shoe().empty());
    QCOMPARE(f.random.requests().back(), 1); // the last card is the only choice

    f.drill.GiveTheCard();
    QCOMPARE(f.drill.CurrentCard(), std::string("as"));
    QCOMPARE(f.drill.CardsLeft(), 0);
    QCOMPARE(f.random.requests().size(), 52u); // no draw was asked for
}

void TestCountingDrill::drawingOutAShoeYieldsEveryCodeOncePerDeck_data()
{
    QTest::addColumn<int>("decks");
    for (int decks = 1; decks <= CountingDrill::MaxDecks; ++decks)
        QTest::addRow("%d deck shoe", decks) << decks;
}

void TestCountingDrill::drawingOutAShoeYieldsEveryCodeOncePerDeck()
{
    QFETCH(int, decks);
    RecordingView view;
    UniformRandom random(2026u + static_cast<std::uint32_t>(decks));
    CountingDrill drill(view, random);
    drill.setDecks(decks);
    drill.PrepareDeck();

    std::map<std::string, int> seen;
    for (int i = 0; i < 52 * decks; ++i) {
        drill.GiveTheCard();
        ++seen[drill.CurrentCard()];
        QCOMPARE(drill.CardsLeft(), static_cast<std::int32_t>(drill.Shoe().size()));
    }
    QCOMPARE(drill.CardsLeft(), 0);
    // 52 different codes, each seen once per deck, account for all 52 * decks draws, so no card is
    // lost or dealt again.
    QCOMPARE(seen.size(), 52u);
    for (const auto &[code, times] : seen)
        QCOMPARE(times, decks);
}

void TestCountingDrill::aFlipShowsAndRecordsItsCardsInSlotOrder()
{
    // Positions within the shrinking shoe: "kd" (45), then "2c" (0), "as" (49), "7d" (20).
    Fixture f(1, 4, {45, 0, 49, 20});
    f.drill.DrawCards();
    const CardList expected{"kd", "2c", "as", "7d"};
    QVERIFY(f.drill.FlipCards() == expected);
    // Each pair is the card's index in a full canonical deck and its slot, counted from 1. The
    // index is not the position drawn: 7d was at 20 in the shoe because 2c had gone from below it,
    // yet its face is 21.
    const std::vector<std::pair<std::int32_t, std::int32_t>> faces{
        {45, 1}, {0, 2}, {51, 3}, {21, 4}};
    QVERIFY(f.view.faces == faces);
    QCOMPARE(f.drill.CardsLeft(), 48);
    QCOMPARE(f.drill.CurrentCard(), std::string("7d"));
    QVERIFY(f.view.blanks.empty());
}

void TestCountingDrill::hiLoCountAddsTheFlip_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("change");

    // Positions index the canonical one-deck shoe as it shrinks.
    QTest::newRow("five, king and nine cancel out") << QList<int>{14, 44, 30} << 0;
    // Each earlier draw from below shifts the later cards down by one: 7c is at 20, 8c moves from
    // 24 to 23, and 9c from 28 to 26.
    QTest::newRow("sevens, eights and nines leave the count as it was")
        << QList<int>{20, 23, 26} << 0;
    QTest::newRow("four low cards add four") << QList<int>{0, 0, 0, 0} << 4;
    // The aces are the last four entries, so each draw at 48 brings the next one forward: ac, ad,
    // ah, as.
    QTest::newRow("four aces take four") << QList<int>{48, 48, 48, 48} << -4;
}

void TestCountingDrill::hiLoCountAddsTheFlip()
{
    QFETCH(QList<int>, positions);
    QFETCH(int, change);

    Fixture f(1, static_cast<std::int32_t>(positions.size()),
              std::vector<std::int32_t>(positions.begin(), positions.end()));
    f.drill.DrawCards();
    f.drill.HiLoCount();
    QCOMPARE(f.drill.RunningCount(), change);
    // The label is set after every flip, also when the figure did not change.
    QCOMPARE(f.view.counts, (std::vector<std::int32_t>{0, change}));
}

void TestCountingDrill::everyShoeDealtFlipByFlipEndsAtZero_data()
{
    QTest::addColumn<int>("decks");
    QTest::addColumn<int>("flipSize");
    for (int decks = 1; decks <= CountingDrill::MaxDecks; ++decks) {
        for (int flipSize = 1; flipSize <= CountingDrill::MaxFlipSize; ++flipSize)
            QTest::addRow("%d deck dealt %d at a time", decks, flipSize) << decks << flipSize;
    }
}

void TestCountingDrill::everyShoeDealtFlipByFlipEndsAtZero()
{
    QFETCH(int, decks);
    QFETCH(int, flipSize);

    RecordingView view;
    UniformRandom random(static_cast<std::uint32_t>(decks * 10 + flipSize));
    CountingDrill drill(view, random);
    drill.setDecks(decks);
    drill.setFlipSize(flipSize);
    drill.PrepareDeck();

    std::map<std::string, int> dealt;
    while (drill.CardsLeft() > 0) {
        drill.DrawCards();
        drill.HiLoCount();
        // FlipCards holds only the latest flip, so its cards are tallied before the next
        // DrawCards.
        for (const auto &code : drill.FlipCards())
            ++dealt[code];
        QCOMPARE(view.counts.back(), drill.RunningCount());
    }
    // A deck has twenty cards worth +1 (two to six), twenty worth -1 (ten to ace) and twelve worth
    // 0, so whole decks sum to zero.
    QCOMPARE(drill.RunningCount(), 0);
    QVERIFY(drill.Shoe().empty());
    QCOMPARE(dealt.size(), 52u);
    for (const auto &[code, times] : dealt)
        QCOMPARE(times, decks);
    QCOMPARE(static_cast<int>(view.faces.size()), 52 * decks);
    // The slots left over in the last flip. One deck by threes: 52 % 3 is 1, so 3 - 1 = 2 blanks;
    // by fours the remainder is 0 and the outer modulo turns 4 into 0.
    QCOMPARE(static_cast<int>(view.blanks.size()), (flipSize - (52 * decks) % flipSize) % flipSize);
}

void TestCountingDrill::theShortLastFlipBlanksTheSlotsWithoutACard()
{
    // One deck dealt three at a time: the eighteenth flip finds a single card.
    Fixture f(1, 3);
    // Seventeen flips of three take 51 cards. With no positions scripted, the draws must still
    // leave the ace of spades to the end, as taking the front card each time does.
    for (int flip = 0; flip < 17; ++flip)
        f.drill.DrawCards();
    QCOMPARE(f.drill.CardsLeft(), 1);
    QCOMPARE(f.drill.Shoe().front(), std::string("as"));

    // Only the faces are cleared, so the comparison of blanks below also shows that the seventeen
    // full flips blanked no slot.
    f.view.faces.clear();
    f.drill.DrawCards();
    f.drill.HiLoCount();
    QVERIFY(f.drill.FlipCards() == CardList{"as"});
    QVERIFY((f.view.faces == std::vector<std::pair<std::int32_t, std::int32_t>>{{51, 1}}));
    QCOMPARE(f.view.blanks, (std::vector<std::int32_t>{2, 3}));
    QCOMPARE(f.drill.CardsLeft(), 0);
}

QTEST_APPLESS_MAIN(TestCountingDrill)
#include "tst_countingdrill.moc"
