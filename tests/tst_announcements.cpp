/*
 * Compares the sentences that Announcements makes for cards, pictures, counts, flips and the
 * timer's limit with their exact wording. Nearly all of it is tables: a function ending in _data
 * lists inputs with the expected words, and the function of the same name runs once for each row.
 * One test plays a whole shoe on a real CountingDrill instead, to show that the wording fits what
 * the drill hands over after a flip. RecordingView stands in for the table there, so no window is
 * needed.
 */
#include "announcements.h"
#include "cardcode.h"
#include "countingdrill.h"
#include "recordingview.h"
#include "scriptedrandom.h"

#include <QTest>

#include <optional>
#include <string>

using Count = std::optional<std::int32_t>;
// QTest::addColumn refuses a type that the meta type system does not know, so both have to be
// declared before the tables use them.
Q_DECLARE_METATYPE(CardList)
Q_DECLARE_METATYPE(Count)

class TestAnnouncements : public QObject
{
    Q_OBJECT

private slots:
    void aCardIsItsRankAndSuitInWords_data();
    void aCardIsItsRankAndSuitInWords();
    void aPictureIsAFaceOrTheBack_data();
    void aPictureIsAFaceOrTheBack();
    void theCountSaysItsSign_data();
    void theCountSaysItsSign();
    void aFlipSaysItsCardsTheCardsLeftAndTheCountWhileShown_data();
    void aFlipSaysItsCardsTheCardsLeftAndTheCountWhileShown();
    void theShortLastFlipNamesOnlyTheCardsItDealt();
    void theTimersLimitIsSaidInWholeHours_data();
    void theTimersLimitIsSaidInWholeHours();
};

void TestAnnouncements::aCardIsItsRankAndSuitInWords_data()
{
    // Values are streamed into a row in the order in which the columns are added, here the code
    // and then the words.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("words");
    // Every rank once, the suits in turn.
    QTest::newRow("2c is the two of clubs") << "2c"
                                            << "two of clubs";
    QTest::newRow("3d is the three of diamonds") << "3d"
                                                 << "three of diamonds";
    QTest::newRow("4h is the four of hearts") << "4h"
                                              << "four of hearts";
    QTest::newRow("5s is the five of spades") << "5s"
                                              << "five of spades";
    QTest::newRow("6c is the six of clubs") << "6c"
                                            << "six of clubs";
    QTest::newRow("7d is the seven of diamonds") << "7d"
                                                 << "seven of diamonds";
    QTest::newRow("8h is the eight of hearts") << "8h"
                                               << "eight of hearts";
    QTest::newRow("9s is the nine of spades") << "9s"
                                              << "nine of spades";
    QTest::newRow("tc is the ten of clubs") << "tc"
                                            << "ten of clubs";
    QTest::newRow("jd is the jack of diamonds") << "jd"
                                                << "jack of diamonds";
    QTest::newRow("qh is the queen of hearts") << "qh"
                                               << "queen of hearts";
    QTest::newRow("ks is the king of spades") << "ks"
                                              << "king of spades";
    QTest::newRow("ac is the ace of clubs") << "ac"
                                            << "ace of clubs";
    // From here on the rows hold codes of no card and expect no words. CardCode::FindTheCard
    // answers 0 for such codes, which is also the index of the two of clubs, so words taken from
    // that index alone would name a wrong card.
    QTest::newRow("an upper-case code names no card") << "KS"
                                                      << "";
    QTest::newRow("a one-character code names no card") << "k"
                                                        << "";
    QTest::newRow("a three-character code names no card") << "ksx"
                                                          << "";
    QTest::newRow("an unknown suit names no card") << "kx"
                                                   << "";
    QTest::newRow("an empty code names no card") << ""
                                                 << "";
}

void TestAnnouncements::aCardIsItsRankAndSuitInWords()
{
    QFETCH(QString, code);
    QFETCH(QString, words);
    QCOMPARE(Announcements::card(code.toStdString()), words);
}

// A face's index is its rank times 4 plus its suit, with ranks from two to ace and suits as clubs,
// diamonds, hearts, spades. The king is rank 11 and diamonds suit 1, so 11 * 4 + 1 gives 45.
void TestAnnouncements::aPictureIsAFaceOrTheBack_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("words");
    QTest::newRow("index 0 is the two of clubs") << 0 << "two of clubs";
    QTest::newRow("index 45 is the king of diamonds") << 45 << "king of diamonds";
    QTest::newRow("index 51 is the ace of spades") << 51 << "ace of spades";
    // A row accepts only values of exactly its column's type, hence the cast to int.
    QTest::newRow("the back's index is the card back") << int(CardCode::BackIndex) << "card back";
    // This row and the next lie just outside the range of 0 to 52 on either side.
    QTest::newRow("no picture has no words") << -1 << "";
    QTest::newRow("past the back has no words") << 53 << "";
}

void TestAnnouncements::aPictureIsAFaceOrTheBack()
{
    QFETCH(int, index);
    QFETCH(QString, words);
    QCOMPARE(Announcements::picture(index), words);
}

void TestAnnouncements::theCountSaysItsSign_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("words");
    QTest::newRow("zero has no sign") << 0 << "count 0";
    QTest::newRow("one up is plus 1") << 1 << "count plus 1";
    QTest::newRow("a high count is plus") << 24 << "count plus 24";
    QTest::newRow("one down is minus 1") << -1 << "count minus 1";
    QTest::newRow("two down is minus 2") << -2 << "count minus 2";
    // The lowest 32-bit number has no positive counterpart in 32 bits: 2147483648 is one more than
    // the largest. Taking the sign off has to happen in a wider type or in text.
    QTest::newRow("the lowest count is minus") << int(INT32_MIN) << "count minus 2147483648";
}

void TestAnnouncements::theCountSaysItsSign()
{
    QFETCH(int, count);
    QFETCH(QString, words);
    QCOMPARE(Announcements::count(count), words);
}

// An empty Count stands for a value not given: a hidden count, or no timing. Count(0) is something
// else, a count that is shown and happens to be zero, and it must be spoken.
void TestAnnouncements::aFlipSaysItsCardsTheCardsLeftAndTheCountWhileShown_data()
{
    QTest::addColumn<CardList>("dealt");
    QTest::addColumn<int>("cardsLeft");
    QTest::addColumn<Count>("shownCount");
    QTest::addColumn<Count>("timedSeconds");
    QTest::addColumn<QString>("words");
    // Two decks hold 104 cards, and 102 are left after these two. The cards are named in the order
    // of the list, not sorted.
    QTest::newRow("two cards in slot order with the count")
        << CardList{"kd", "4s"} << 102 << Count(0) << Count()
        << "king of diamonds, four of spades, 102 left, count 0";
    // With the count hidden the sentence ends after the cards left, with no trailing comma.
    QTest::newRow("three cards, count hidden")
        << CardList{"2c", "3c", "9h"} << 153 << Count() << Count()
        << "two of clubs, three of clubs, nine of hearts, 153 left";
    QTest::newRow("four cards with a count below zero")
        << CardList{"as", "td", "qh", "8c"} << 48 << Count(-3) << Count()
        << "ace of spades, ten of diamonds, queen of hearts, eight of clubs, 48 left, count minus "
           "3";
    QTest::newRow("four cards, count hidden")
        << CardList{"as", "td", "qh", "8c"} << 48 << Count() << Count()
        << "ace of spades, ten of diamonds, queen of hearts, eight of clubs, 48 left";
    // With 0 cards left the finish is announced, and a time of 1 takes the singular "second".
    QTest::newRow("one second is one second")
        << CardList{"5d"} << 0 << Count() << Count(1)
        << "five of diamonds, 0 left, shoe finished in 1 second";
    // With 20 cards left the 12 seconds are passed in but must not be spoken.
    QTest::newRow("the seconds only matter at the end of the shoe")
        << CardList{"5d"} << 20 << Count() << Count(12) << "five of diamonds, 20 left";
}

void TestAnnouncements::aFlipSaysItsCardsTheCardsLeftAndTheCountWhileShown()
{
    QFETCH(CardList, dealt);
    QFETCH(int, cardsLeft);
    QFETCH(Count, shownCount);
    QFETCH(Count, timedSeconds);
    QFETCH(QString, words);
    QCOMPARE(Announcements::flip(dealt, cardsLeft, shownCount, timedSeconds), words);
}

void TestAnnouncements::theShortLastFlipNamesOnlyTheCardsItDealt()
{
    // One deck, three cards a flip: 17 flips leave one card, the 18th deals it alone. Each draw
    // takes the shoe's first card, so the cards come in canonical order, the aces last.
    RecordingView view;
    ScriptedRandom random;
    // The deck and flip sizes are set before PrepareDeck, so that the shoe is dealt from one deck,
    // three cards at a time.
    CountingDrill drill(view, random);
    drill.setDecks(1);
    drill.setFlipSize(3);
    drill.PrepareDeck();
    for (int flip = 0; flip < 17; ++flip) {
        // Each flip is dealt and then counted. The running count checked below depends on every
        // flip having been through both calls.
        drill.DrawCards();
        drill.HiLoCount();
    }
    // Dealt so far are 17 * 3 = 51 cards, the last three being indexes 48 to 50. A whole deck
    // counts to zero and the one card left, an ace, counts minus one, so the count must stand at
    // plus 1.
    QCOMPARE(Announcements::flip(drill.FlipCards(), drill.CardsLeft(), drill.RunningCount()),
             QStringLiteral("ace of clubs, ace of diamonds, ace of hearts, 1 left, count plus 1"));
    drill.DrawCards();
    drill.HiLoCount();
    // FlipCards must hold one card now, with nothing left over from the flip of three before it.
    // The last ace brings the count from 1 to 0. No seconds are passed, so the sentence ends at
    // "shoe finished" without a time.
    QCOMPARE(Announcements::flip(drill.FlipCards(), drill.CardsLeft(), drill.RunningCount()),
             QStringLiteral("ace of spades, 0 left, count 0, shoe finished"));
}

// Hours are used only when the limit divides evenly: 7200 / 3600 is 2, while 5400 would be one and
// a half and stays in seconds. The verb follows the number, "has" for one and "have" for more.
void TestAnnouncements::theTimersLimitIsSaidInWholeHours_data()
{
    QTest::addColumn<int>("limitSeconds");
    QTest::addColumn<QString>("words");
    QTest::newRow("an hour is an hour")
        << 3600 << "very slowly: an hour has passed, the timer stopped";
    QTest::newRow("two hours are hours")
        << 7200 << "very slowly: 2 hours have passed, the timer stopped";
    QTest::newRow("a limit of no whole hour is in seconds")
        << 5400 << "very slowly: 5400 seconds have passed, the timer stopped";
    QTest::newRow("one second is one")
        << 1 << "very slowly: 1 second has passed, the timer stopped";
}

void TestAnnouncements::theTimersLimitIsSaidInWholeHours()
{
    QFETCH(int, limitSeconds);
    QFETCH(QString, words);
    QCOMPARE(Announcements::verySlowly(limitSeconds), words);
}

// Only text and the drill are under test, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
