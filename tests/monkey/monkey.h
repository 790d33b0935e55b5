#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TFCounting;

// A user who never tires: plays a list of actions on a real trainer window and checks after
// each one that the window agrees with a model of what it must show.
class Monkey
{
public:
    enum Action : int {
        ClickShuffle,
        ClickFlip,
        PressEnter,
        PressSpace,
        PressTab,
        ChooseDeck1,
        ChooseDeck8 = ChooseDeck1 + 7,
        ChooseFlip1,
        ChooseFlip4 = ChooseFlip1 + 3,
        ChooseTimer,
        ChooseShowCount,
        ChooseExit,
        Tick,
        TickTenMinutes,
        AboutByOk,
        AboutByEnter,
        AboutBySpace,
        AboutByClose,
        AboutAfterEscape,
        MinimiseAndRestore,
        ResizeSmaller,
        ResizeLarger,
        ActionCount
    };

    // Draws actions the way a restless person would: mostly flips, now and then everything else.
    static std::vector<int> randomActions(std::uint32_t seed, int count);
    static QString name(int action);
    static QStringList names(const std::vector<int> &actions);

    // Plays the actions on a fresh window whose cards come from the seed; returns the first
    // broken invariant, with the number of the action after which it broke.
    static std::optional<QString> play(std::uint32_t seed, const std::vector<int> &actions);

    // The shortest list found, by removing ever smaller chunks, that still fails.
    static std::vector<int> shrink(std::uint32_t seed, std::vector<int> actions, int maxReplays);
};
