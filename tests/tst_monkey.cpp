/*
 * Draws a list of actions from a seed and plays it. When that fails, it shrinks the list and fails
 * the test with the shorter one, so that a long run ends in something a person can follow.
 */
#include "monkey/monkey.h"

#include <QTest>

// Long random sequences of what a person can do, with every invariant checked after each step.
// VANTREL_MONKEY_SEED and VANTREL_MONKEY_ACTIONS make longer or other runs.
class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    void keepsEveryInvariant();
};

void TestMonkey::keepsEveryInvariant()
{
    // Text that is not a number gives seed 0 here, not the default.
    const std::uint32_t seed = qEnvironmentVariableIsSet("VANTREL_MONKEY_SEED")
                                   ? qEnvironmentVariable("VANTREL_MONKEY_SEED").toUInt()
                                   : 20261215u;
    const int count = qEnvironmentVariableIsSet("VANTREL_MONKEY_ACTIONS")
                          ? qEnvironmentVariableIntValue("VANTREL_MONKEY_ACTIONS")
                          : 3000;
    const std::vector<Monkey::Action> actions = Monkey::randomActions(seed, count);
    const auto failure = Monkey::play(seed, actions);
    if (!failure) {
        qInfo("seed %u: %d actions, no failure", seed, count);
        return;
    }
    const std::vector<Monkey::Action> shortest = Monkey::shrink(seed, actions, 400);
    // Played once more because the shortened list may fail with another message than the full one;
    // "?" is printed if it passes this time.
    const auto again = Monkey::play(seed, shortest);
    QFAIL(qPrintable(
        QStringLiteral("seed %1: %2\nshortest failing list (%3 actions): %4\nit fails %5")
            .arg(seed)
            .arg(*failure)
            .arg(shortest.size())
            .arg(Monkey::names(shortest).join(QLatin1String(", ")),
                 again.value_or(QStringLiteral("?")))));
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
