/*
 * Pins down the two-character card codes: their canonical order, the index found for a code, and
 * its Hi-Lo value. Order and lookup are checked against each other, since other code relies on an
 * index meaning the same card everywhere. The value tables are then backed by a sum over a whole
 * deck.
 */
#include "cardcode.h"

#include <QTest>

#include <string>

class TestCardCode : public QObject
{
    Q_OBJECT

private slots:
    void canonicalOrderGoesByRankThenSuit();
    void findTheCard_data();
    void findTheCard();
    void hiLoValue_data();
    void hiLoValue();
    void aDeckCountsToZero();
};

void TestCardCode::canonicalOrderGoesByRankThenSuit()
{
    const auto &order = CardCode::canonicalOrder();
    QCOMPARE(order.front(), "2c");
    QCOMPARE(order[3], "2s");
    QCOMPARE(order[4], "3c");
    QCOMPARE(order.back(), "as");
    // Looking up each code must give back its own position, which also proves that no code occurs
    // twice.
    for (std::size_t i = 0; i < order.size(); ++i)
        QCOMPARE(CardCode::FindTheCard(order[i]), static_cast<std::int32_t>(i));
}

void TestCardCode::findTheCard_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("index");

    QTest::newRow("the two of clubs is first") << "2c" << 0;
    QTest::newRow("the two of spades is 3") << "2s" << 3;
    QTest::newRow("the ten is t, index 32") << "tc" << 32;
    QTest::newRow("the jack of clubs is 36") << "jc" << 36;
    QTest::newRow("the queen of clubs is 40") << "qc" << 40;
    QTest::newRow("the king of diamonds is 45") << "kd" << 45;
    QTest::newRow("the ace of clubs is 48") << "ac" << 48;
    QTest::newRow("the ace of spades is last") << "as" << 51;
    // Every code of no card gives 0, the same answer as "2c", so a caller cannot tell the two
    // apart by the index.
    QTest::newRow("an empty string names no card") << "" << 0;
    QTest::newRow("upper case names no card") << "AS" << 0;
    QTest::newRow("a ten written 10 names no card") << "10c" << 0;
    QTest::newRow("a code with a third character names no card") << "asx" << 0;
    QTest::newRow("a single rank names no card") << "a" << 0;
    QTest::newRow("an unknown suit names no card") << "ax" << 0;
    QTest::newRow("suit before rank names no card") << "sa" << 0;
}

void TestCardCode::findTheCard()
{
    QFETCH(QString, code);
    QFETCH(int, index);
    QCOMPARE(CardCode::FindTheCard(code.toStdString()), index);
}

void TestCardCode::hiLoValue_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("value");

    // The suit differs between the three groups but is fixed within each; only the rank decides
    // the value.
    for (const char rank : std::string("23456"))
        QTest::addRow("a %c counts plus one", rank) << QString("%1h").arg(rank) << 1;
    for (const char rank : std::string("789"))
        QTest::addRow("a %c counts nothing", rank) << QString("%1d").arg(rank) << 0;
    for (const char rank : std::string("tjqka"))
        QTest::addRow("a %c counts minus one", rank) << QString("%1s").arg(rank) << -1;
    QTest::newRow("the suit plays no part") << "2x" << 1;
    QTest::newRow("an upper-case rank counts nothing") << "Kd" << 0;
    QTest::newRow("an empty string counts nothing") << "" << 0;
}

void TestCardCode::hiLoValue()
{
    QFETCH(QString, code);
    QFETCH(int, value);
    QCOMPARE(CardCode::hiLoValue(code.toStdString()), value);
}

void TestCardCode::aDeckCountsToZero()
{
    int plus = 0;
    int minus = 0;
    int sum = 0;
    for (const auto code : CardCode::canonicalOrder()) {
        const int value = CardCode::hiLoValue(code);
        // A comparison adds 1 when it holds, so these two lines count cards while the third adds
        // their values.
        plus += value > 0;
        minus += value < 0;
        sum += value;
    }
    // Five ranks in four suits make 20 cards on each side; the 12 sevens, eights and nines count
    // nothing.
    QCOMPARE(plus, 20);
    QCOMPARE(minus, 20);
    QCOMPARE(sum, 0);
}

QTEST_APPLESS_MAIN(TestCardCode)
#include "tst_cardcode.moc"
