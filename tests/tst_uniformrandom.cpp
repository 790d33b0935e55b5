/*
 * Checks two sources of card positions: the seeded generator for repeatable sequences, range and
 * even spread, and the scripted one for clamping. Draws come from below(n), after seedOnce has
 * started the sequence. A seed given to the constructor fixes that sequence, so even the
 * statistical tests do not pass or fail by chance from run to run.
 */
#include "scriptedrandom.h"
#include "uniformrandom.h"

#include <QTest>

#include <cmath>
#include <vector>

class TestUniformRandom : public QObject
{
    Q_OBJECT

private slots:
    void aFixedSeedGivesTheGoldenSequence();
    void seedingAgainRestartsTheSequence();
    void drawsStayInRange_data();
    void drawsStayInRange();
    void drawsAreUniform_data();
    void drawsAreUniform();
    void aHugeRangeHasNoModuloBias();
    void clockSeedsDifferBetweenRuns();
    void scriptedPositionsAreClampedIntoRange();
};

void TestUniformRandom::aFixedSeedGivesTheGoldenSequence()
{
    // Any change to the engine or the draw shows here: seeded replays of tests depend on it.
    UniformRandom random(20261215u);
    random.seedOnce();
    std::vector<std::int32_t> drawn;
    for (int i = 0; i < 12; ++i)
        drawn.push_back(random.below(52));
    const std::vector<std::int32_t> golden{13, 13, 11, 48, 49, 28, 7, 43, 9, 35, 27, 19};
    QCOMPARE(drawn, golden);
}

// The second seedOnce has to go back to the start and not carry on. Two draws are compared, since
// one alone could match by luck.
void TestUniformRandom::seedingAgainRestartsTheSequence()
{
    UniformRandom random(7u);
    random.seedOnce();
    const auto first = random.below(1000);
    const auto second = random.below(1000);
    random.seedOnce();
    QCOMPARE(random.below(1000), first);
    QCOMPARE(random.below(1000), second);
}

void TestUniformRandom::drawsStayInRange_data()
{
    QTest::addColumn<int>("n");
    // The smallest range: with n = 1 only 0 satisfies the check. The last row is the other end,
    // where adding one to n would overflow.
    QTest::newRow("one choice always gives zero") << 1;
    QTest::newRow("two choices") << 2;
    QTest::newRow("a single deck") << 52;
    QTest::newRow("an eight deck shoe") << 416;
    QTest::newRow("the largest int") << 2147483647;
}

void TestUniformRandom::drawsStayInRange()
{
    QFETCH(int, n);
    UniformRandom random(99u);
    random.seedOnce();
    for (int i = 0; i < 20000; ++i) {
        const auto value = random.below(n);
        QVERIFY(value >= 0 && value < n);
    }
}

void TestUniformRandom::drawsAreUniform_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("critical"); // chi-square at p = 0.001 for n - 1 degrees of freedom
    QTest::newRow("three positions") << 3 << 13.82;
    QTest::newRow("one deck of positions") << 52 << 87.97;
    QTest::newRow("an eight deck shoe of positions") << 416 << 507.5;
}

void TestUniformRandom::drawsAreUniform()
{
    QFETCH(int, n);
    QFETCH(double, critical);
    UniformRandom random(12345u);
    random.seedOnce();
    const int perBin = 400;
    std::vector<int> bins(static_cast<std::size_t>(n));
    for (int i = 0; i < n * perBin; ++i)
        ++bins[static_cast<std::size_t>(random.below(n))];
    double chiSquare = 0;
    for (const int observed : bins)
        chiSquare += std::pow(observed - perBin, 2) / perBin;
    QVERIFY2(chiSquare < critical, qPrintable(QString("chi-square %1").arg(chiSquare)));
}

void TestUniformRandom::aHugeRangeHasNoModuloBias()
{
    // With n = 1.5 * 2^30, a plain "engine() % n" gives values below 2^30 three chances in four;
    // a fair draw gives them two in three.
    const std::int32_t n = 1610612736;
    UniformRandom random(4242u);
    random.seedOnce();
    const int draws = 60000;
    int low = 0;
    for (int i = 0; i < draws; ++i)
        low += random.below(n) < (1 << 30);
    const double share = double(low) / draws;
    // A fair draw gives about 40000 low values out of 60000, a biased one about 45000, a share of
    // 0.75. The tolerance of 0.01 separates them clearly.
    QVERIFY2(std::abs(share - 2.0 / 3.0) < 0.01, qPrintable(QString::number(share)));
}

void TestUniformRandom::clockSeedsDifferBetweenRuns()
{
    UniformRandom a;
    UniformRandom b;
    a.seedOnce();
    b.seedOnce(); // nanoseconds apart, so seeded differently

    std::vector<std::int32_t> fromA, fromB;
    for (int i = 0; i < 8; ++i) {
        fromA.push_back(a.below(1 << 30));
        fromB.push_back(b.below(1 << 30));
    }
    QVERIFY(fromA != fromB);
}

void TestUniformRandom::scriptedPositionsAreClampedIntoRange()
{
    // In range, below it and above it: 5 stays, -3 becomes 0, and 99 becomes 9, the last position
    // of ten. The range asked for is recorded even after the script has ended.
    ScriptedRandom random({5, -3, 99});
    QCOMPARE(random.below(10), 5);
    QCOMPARE(random.below(10), 0);
    QCOMPARE(random.below(10), 9);
    QCOMPARE(random.below(10), 0); // the script has run out
    QCOMPARE(random.requests(), (std::vector<std::int32_t>{10, 10, 10, 10}));
}

QTEST_APPLESS_MAIN(TestUniformRandom)
#include "tst_uniformrandom.moc"
