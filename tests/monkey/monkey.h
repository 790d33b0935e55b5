#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// A user who never tires: plays a list of actions on a real trainer window and checks after
// each one that the window agrees with a model of what it must show.
class Monkey
{
public:
    struct Action
    {
        enum class Kind {
            ClickShuffle,
            ClickFlip,
            PressEnter,
            PressSpace,
            PressTab,
            ChooseDecks,
            ChooseFlipSize,
            ChooseTimer,
            ChooseShowCount,
            ChooseExit,
            Tick,
            About,
            MinimiseAndRestore,
            ResizeSmaller,
            ResizeLarger,
        };

        // How the About box is closed, as About's number.
        enum AboutWay { ByOk, ByEnter, BySpace, ByCloseBox, AfterEscape, AboutWays };

        Kind kind = Kind::ClickFlip;
        int n = 0; // the decks or the flip size chosen, the seconds ticked, the About way

        bool operator==(const Action &) const = default;
    };

    // Draws actions the way a restless person would: mostly flips, now and then everything else.
    static std::vector<Action> randomActions(std::uint32_t seed, int count);
    static QString name(Action action);
    static QStringList names(const std::vector<Action> &actions);

    // Plays the actions on a fresh window whose cards come from the seed; returns the first
    // broken invariant, with the number of the action after which it broke.
    static std::optional<QString> play(std::uint32_t seed, const std::vector<Action> &actions);

    // The shortest list found, by removing ever smaller chunks, that still fails.
    static std::vector<Action> shrink(std::uint32_t seed, std::vector<Action> actions,
                                      int maxReplays);
};
