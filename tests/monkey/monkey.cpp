/*
 * Tests the card counting window by random play against a model of its rules. A seed draws a
 * weighted list of actions; play() runs them one by one through a Driver, which works the real
 * window, and through step(), which works out what the window must then show, and check() compares
 * the two after each action. The Driver goes first, because step() has to know whether the window
 * lost the activation on the way. The shoe's random source is seeded too, so a failing list can be
 * replayed, which shrink() relies on to cut it down to fewer actions that still fail.
 */
#include "monkey.h"

#include "cardcode.h"
#include "cardsheet.h"
#include "switchtimer.h"
#include "tablepixels.h"
#include "trainerfixture.h"
#include "uabout.h"
#include "ucounting.h"
#include "uniformrandom.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

namespace {

using Action = Monkey::Action;
using Kind = Action::Kind;

struct ActionInfo
{
    Action action;
    int weight;
};

// Every action once, with how often a restless person does it: flips and keys most, menus
// often, the slow ones (About, minimise, Exit) rarely. The order fixes which actions a seed
// draws.
std::vector<ActionInfo> weightedActions()
{
    // Weights are relative, not percentages: Flip at 30 is drawn five times as often as Shuffle at
    // 6. Adding, removing or moving an entry changes the list that a given seed yields, so a seed
    // noted from an earlier failure no longer leads to it.
    std::vector<ActionInfo> actions{{{Kind::ClickShuffle}, 6},
                                    {{Kind::ClickFlip}, 30},
                                    {{Kind::PressEnter}, 20},
                                    {{Kind::PressSpace}, 10},
                                    {{Kind::PressTab}, 6}};
    // Each number of decks is an action of its own with weight 2, so a higher MaxDecks also makes
    // deck choices as a whole more frequent. The flip sizes below work the same way.
    for (int n = 1; n <= CountingDrill::MaxDecks; ++n)
        actions.push_back({{Kind::ChooseDecks, n}, 2});
    for (int n = 1; n <= CountingDrill::MaxFlipSize; ++n)
        actions.push_back({{Kind::ChooseFlipSize, n}, 2});
    actions.insert(actions.end(), {{{Kind::ChooseTimer}, 2},
                                   {{Kind::ChooseShowCount}, 2},
                                   {{Kind::ChooseExit}, 1},
                                   {{Kind::Tick, 1}, 10},
                                   {{Kind::Tick, 600}, 2}});
    for (int way = 0; way < Action::AboutWays; ++way)
        actions.push_back({{Kind::About, way}, 1});
    actions.insert(
        actions.end(),
        {{{Kind::MinimiseAndRestore}, 1}, {{Kind::ResizeSmaller}, 2}, {{Kind::ResizeLarger}, 2}});
    return actions;
}

// What the window must show, kept from the actions alone.
struct Model
{
    enum class Focus { None, Shuffle, Flip };

    // What the menus have chosen, which can run ahead of the shoe on the table: shoeDecks takes
    // over this value only at a shuffle.
    int decks = 1;
    int flipSize = 1;
    int shoeDecks = 1;
    int dealt = 0;
    bool settingsChanged = false; // since the last shuffle
    // Set by a new choice of decks, but not by a new flip size, which leaves the number in the
    // label.
    bool cardsLeftBlank = false;
    // Whether the menu offers flip size 3. Choosing 3 decks turns it on, and choosing another flip
    // size turns it off again.
    bool flip3 = false;
    bool countShown = true;
    // The menu's check mark only. The timer itself starts with the next flip, so timerChecked can
    // be true while timerRunning is false.
    bool timerChecked = false;
    bool timerRunning = false;
    int seconds = 0;
    QString timerLabel = QStringLiteral("Timer off");
    Focus focus = Focus::Shuffle;
    bool facesShown = false; // a flip since the last shuffle left its faces on the table

    // Counts from shoeDecks, not decks: after a change from 1 deck to 2 with 10 cards dealt it is
    // still 52 - 10 = 42, until a shuffle makes it 104.
    int cardsLeft() const { return 52 * shoeDecks - dealt; }
    // Whenever the model's focus is on Flip this is true: the focus goes there only while Flip is
    // enabled, and it leaves on a settings change or with the last card. The keys in step() count
    // on that.
    bool flipEnabled() const { return !settingsChanged && cardsLeft() > 0; }
};

Model shuffled(Model m)
{
    // The one place where the chosen decks reach the shoe. With settingsChanged cleared and no
    // card dealt, Flip is enabled again, as the focus set below requires.
    m.shoeDecks = m.decks;
    m.dealt = 0;
    m.settingsChanged = false;
    m.cardsLeftBlank = false;
    m.timerRunning = false;
    // Puts "Timer on" back in place of the seconds of the last shoe. With the timer unchecked the
    // label already reads "Timer off", set when it was unchecked.
    if (m.timerChecked)
        m.timerLabel = QStringLiteral("Timer on");
    m.focus = Model::Focus::Flip;
    m.facesShown = false;
    return m;
}

Model flipped(Model m)
{
    // Taken before dealing, because both the number of cards dealt and the end of the shoe depend
    // on it. One deck at flip size 3 has 1 card left after 17 flips; the 18th deals min(3, 1) = 1
    // and ends the shoe.
    const int before = m.cardsLeft();
    m.dealt += std::min(m.flipSize, before);
    m.cardsLeftBlank = false;
    m.facesShown = true;
    // The label is left alone here: it keeps what it showed until the first tick writes "1 sec".
    if (!m.timerRunning && m.timerChecked) {
        m.timerRunning = true;
        m.seconds = 0;
    }
    // Comes after the timer's start, so that a flip that both starts the timer and empties the
    // shoe leaves it stopped. Flip is disabled with no cards left, and the focus moves to Shuffle.
    if (before <= m.flipSize) {
        m.timerRunning = false;
        m.focus = Model::Focus::Shuffle;
    }
    return m;
}

// A menu choice that changes the settings leaves no control focused if Flip had it.
Model settingsChanged(Model m)
{
    // Blocks flipping until the next shuffle. facesShown stays as it is, so the faces of the last
    // flip must remain on the table and are still compared.
    m.settingsChanged = true;
    if (m.focus == Model::Focus::Flip)
        m.focus = Model::Focus::None;
    return m;
}

// The rules of the window: what it must show after an action, from what it showed before.
// deactivated: the window lost the activation during the action (to a modal box, or to a
// platform that deactivates a minimised window).
Model step(Model m, Action action, bool deactivated)
{
    switch (action.kind) {
    case Kind::ClickShuffle:
        m = shuffled(m);
        break;
    case Kind::ClickFlip:
        if (m.flipEnabled()) {
            // Set before flipped(), which may move the focus on to Shuffle when the shoe runs out;
            // the other way round, that move would be lost.
            m.focus = Model::Focus::Flip;
            m = flipped(m);
        }
        break;
    case Kind::PressEnter:
    case Kind::PressSpace:
        // Enter and space press the button that has the focus. With no button focused neither key
        // does anything.
        if (m.focus == Model::Focus::Shuffle)
            m = shuffled(m);
        else if (m.focus == Model::Focus::Flip)
            m = flipped(m);
        break;
    case Kind::PressTab:
        // Tab goes round the two buttons. From Flip or from no control it reaches Shuffle; from
        // Shuffle it reaches Flip, or stays where it is while Flip is disabled.
        if (m.focus != Model::Focus::Shuffle)
            m.focus = Model::Focus::Shuffle;
        else if (m.flipEnabled())
            m.focus = Model::Focus::Flip;
        break;
    case Kind::ChooseDecks:
        // Choosing the current number again changes nothing, not even flip3: with 3 decks set and
        // flip 3 switched off, another number has to be chosen before 3 decks turns it back on.
        if (action.n == m.decks)
            break;
        m.decks = action.n;
        if (action.n == 3)
            m.flip3 = true;
        m.cardsLeftBlank = true;
        m = settingsChanged(m);
        break;
    case Kind::ChooseFlipSize:
        // A disabled flip 3 is ignored, as is the current size. Going from flip 3 to flip 2
        // therefore closes the way back until 3 decks is newly chosen.
        if (action.n == m.flipSize || (action.n == 3 && !m.flip3))
            break;
        m.flipSize = action.n;
        if (action.n != 3)
            m.flip3 = false;
        m = settingsChanged(m);
        break;
    case Kind::ChooseTimer:
        // Checking the timer in the middle of a shoe does not start it; unchecking stops it at
        // once. The seconds stay and are reset by the flip that next starts it.
        m.timerChecked = !m.timerChecked;
        m.timerLabel = m.timerChecked ? QStringLiteral("Timer on") : QStringLiteral("Timer off");
        if (!m.timerChecked)
            m.timerRunning = false;
        break;
    case Kind::ChooseShowCount:
        m.countShown = !m.countShown;
        break;
    case Kind::ChooseExit:
        // Returns past the focus rule at the end, since the new window starts from the defaults
        // whatever happened to the old one.
        return Model{}; // the next run of the program
    case Kind::Tick:
        // Ticks come only from a running timer.
        for (int i = 0; i < action.n && m.timerRunning; ++i) {
            ++m.seconds;
            m.timerLabel = QStringLiteral("%1 sec").arg(m.seconds);
            // The label gives up after an hour and the timer stops, which also ends the loop. Six
            // actions of 600 ticks in one run of the timer get exactly there; any ticks beyond are
            // dropped.
            if (m.seconds == 3600) {
                m.timerLabel = QStringLiteral("Very slowly");
                m.timerRunning = false;
            }
        }
        break;
    // None of these changes what the model holds, so check() expects the same labels, check marks
    // and faces after them. Only a lost activation can still move the focus, below.
    case Kind::About:
    case Kind::MinimiseAndRestore:
    case Kind::ResizeSmaller:
    case Kind::ResizeLarger:
        break;
    }
    // A window that becomes active with no control focused gives the first control the focus.
    if (deactivated && m.focus == Model::Focus::None)
        m.focus = Model::Focus::Shuffle;
    return m;
}

// Works a real window the way a person does: clicks, keys, menus, the About box, the window
// manager's commands. It knows nothing of the rules.
class Driver
{
public:
    explicit Driver(std::uint32_t seed) { open(seed); }

    struct Outcome
    {
        // Handed to step(), which needs it to tell whether a window without a focused control
        // gives Shuffle the focus.
        bool deactivated = false;
        std::optional<QString> failure; // what the action itself found wrong
    };
    Outcome act(Action action);

    const TrainerFixture &ui() const { return *m_ui; }

private:
    void open(std::uint32_t seed);
    Outcome about(int way);

    std::uint32_t m_seed = 0;
    std::unique_ptr<TrainerFixture> m_ui;
};

void Driver::open(std::uint32_t seed)
{
    m_seed = seed;
    // The new fixture is built before the assignment destroys the old one, so for a moment both
    // exist.
    m_ui = std::make_unique<TrainerFixture>(std::make_unique<UniformRandom>(seed));
}

Driver::Outcome Driver::act(Action action)
{
    const TrainerFixture &t = *m_ui;
    TFCounting &window = *m_ui->window;
    switch (action.kind) {
    case Kind::ClickShuffle:
        t.click("btnShuffle");
        break;
    case Kind::ClickFlip:
        t.click("btnFlip");
        break;
    case Kind::PressEnter:
        t.key(Qt::Key_Return);
        break;
    case Kind::PressSpace:
        t.key(Qt::Key_Space);
        break;
    case Kind::PressTab:
        t.key(Qt::Key_Tab);
        break;
    case Kind::ChooseDecks:
        t.choose(QStringLiteral("mnudeck%1").arg(action.n));
        break;
    case Kind::ChooseFlipSize:
        t.choose(QStringLiteral("mnuflip%1").arg(action.n));
        break;
    case Kind::ChooseTimer:
        t.choose("mnuTimer");
        break;
    case Kind::ChooseShowCount:
        t.choose("mnuCount");
        break;
    case Kind::ChooseExit:
        t.choose("Exit1");
        if (window.isVisible())
            return {false, QStringLiteral("Exit left the window open")};
        // Asked of the old window while it still exists: closing has to empty the shoe and stop
        // the timer, not merely hide the window.
        if (!window.drill().Shoe().empty() || window.timer()->isEnabled())
            return {false, QStringLiteral("after Exit the shoe holds %1 cards and the timer is "
                                          "%2; want none and off")
                               .arg(window.drill().Shoe().size())
                               .arg(window.timer()->isEnabled() ? "on" : "off")};
        // Replaces the fixture that t refers to, so neither t nor window may be used from here on.
        // The next seed gives the new run another shoe, yet replaying the same list repeats it:
        // seed 7 goes on to 8, then 9.
        open(m_seed + 1); // the next run of the program
        break;
    case Kind::Tick:
        t.tickWhileRunning(action.n);
        break;
    case Kind::About:
        return about(action.n);
    case Kind::MinimiseAndRestore: {
        window.showMinimized();
        QCoreApplication::processEvents();
        // The headless platform keeps a minimised window active. Windows deactivates it, and
        // under wine activates it again as it is restored, both from the event loop.
        const bool deactivated = !window.isActiveWindow() ||
                                 QGuiApplication::platformName() != QLatin1String("offscreen");
        window.showNormal();
        if (!window.isActiveWindow())
            m_ui->activate();
        // Active again, the window gives its focused control the keyboard back, or the first
        // control when none had it. A wait that runs out is not a failure here: the comparison
        // with the model after this action reports what differs.
        static_cast<void>(QTest::qWaitFor([&window, deactivated] {
            return QApplication::focusWidget() == window.focusWidget() &&
                   (window.focusWidget() || !deactivated);
        }));
        return {deactivated, std::nullopt};
    }
    case Kind::ResizeSmaller:
        window.resize(200, 100);
        break;
    case Kind::ResizeLarger:
        window.resize(700, 500);
        break;
    }
    return {};
}

// The modal box takes the activation while it is open.
Driver::Outcome Driver::about(int way)
{
    // Set from the callback, which has to be in place before the menu item is chosen, because the
    // modal box is open only during that choice.
    bool opened = false;
    TrainerFixture::whileAboutOpen([way, &opened](TFAbout *box) {
        opened = true;
        auto *ok = box->findChild<QPushButton *>(QStringLiteral("OKButton"));
        // A box without OK is still closed, by its close box.
        switch (ok ? way : Action::ByCloseBox) {
        case Action::ByOk:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Action::ByEnter:
            QTest::keyClick(ok, Qt::Key_Return);
            break;
        case Action::BySpace:
            QTest::keyClick(ok, Qt::Key_Space);
            break;
        case Action::AfterEscape:
            QTest::keyClick(ok, Qt::Key_Escape); // leaves it open, to be closed after
            break;
        default:
            box->close();
            break;
        }
    });
    m_ui->choose("mnuHome");
    m_ui->activate();
    if (!opened)
        return {true, QStringLiteral("About... opened no About box")};
    return {true, std::nullopt};
}

QString yesNo(bool b)
{
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

// The picture a slot of the client area shows, by name: a card code, "the back" or "no card".
QString pictureIn(const QImage &client, int slot, const CardStrip &strip)
{
    // Tries the pictures in turn and names the first that matches. It is called only to word a
    // failure, so the cost of a full search does not fall on each check.
    for (int index = 0; index < CardSheet::PictureCount; ++index) {
        if (showsPicture(client, index, slot, strip))
            return index == CardSheet::BackIndex
                       ? QStringLiteral("the back")
                       : QString::fromLatin1(CardCode::canonicalOrder()[std::size_t(index)]);
    }
    return QStringLiteral("no card");
}

// Every invariant, each failure showing what the window shows and what the model holds.
std::optional<QString> check(const TrainerFixture &t, const Model &m, const CardStrip &strip)
{
    // Stops at the first difference, so the order matters: the drill must agree with its own shoe
    // before its figures are held against the model, and the faces, which need a picture of the
    // window, come last.
    const CountingDrill &drill = t.window->drill();
    const auto differs = [](const QString &what, const QString &shown, const QString &model) {
        return std::optional<QString>(
            QStringLiteral("%1: the window shows %2, the model wants %3").arg(what, shown, model));
    };
    const auto number = [](qsizetype n) { return QString::number(n); };

    if (!t.active)
        return QStringLiteral("the window did not become active");
    if (std::size_t(drill.CardsLeft()) != drill.Shoe().size())
        return QStringLiteral("the drill counts %1 cards left, its shoe holds %2")
            .arg(drill.CardsLeft())
            .arg(drill.Shoe().size());
    if (drill.CardsLeft() != m.cardsLeft())
        return differs("cards left in the shoe", number(drill.CardsLeft()), number(m.cardsLeft()));
    const QString cardsLeft = m.cardsLeftBlank ? QString() : number(m.cardsLeft());
    if (t.text("Label2") != cardsLeft)
        return differs("the cards-left label", '"' + t.text("Label2") + '"', '"' + cardsLeft + '"');
    // The model does not know the cards, so the drill's count stands for it.
    const QLabel *count = t.label("Label4");
    if (count->text() != number(drill.RunningCount()))
        return differs("the count label", count->text(),
                       number(drill.RunningCount()) + " (the drill's count)");
    // Once the whole shoe has been dealt the count must come out at 0, a check on the drill's
    // counting that needs no knowledge of the cards.
    if (drill.CardsLeft() == 0 && drill.RunningCount() != 0)
        return differs("the count of a finished shoe", number(drill.RunningCount()), "0");
    const QPushButton *flip = t.button("btnFlip");
    if (flip->isEnabled() != m.flipEnabled())
        return differs("Flip enabled", yesNo(flip->isEnabled()), yesNo(m.flipEnabled()));
    if (drill.Decks() != m.decks || drill.FlipSize() != m.flipSize)
        return differs("decks / flip size",
                       QStringLiteral("%1/%2").arg(drill.Decks()).arg(drill.FlipSize()),
                       QStringLiteral("%1/%2").arg(m.decks).arg(m.flipSize));
    for (int n = 1; n <= CountingDrill::MaxDecks; ++n) {
        const QAction *item = t.item(QStringLiteral("mnudeck%1").arg(n));
        if (item->isChecked() != (n == m.decks))
            return differs(QStringLiteral("the check mark of %1 deck").arg(n),
                           yesNo(item->isChecked()), yesNo(n == m.decks));
    }
    for (int n = 1; n <= CountingDrill::MaxFlipSize; ++n) {
        const QAction *item = t.item(QStringLiteral("mnuflip%1").arg(n));
        if (item->isChecked() != (n == m.flipSize))
            return differs(QStringLiteral("the check mark of flip %1").arg(n),
                           yesNo(item->isChecked()), yesNo(n == m.flipSize));
    }
    const bool flip3 = t.item("mnuflip3")->isEnabled();
    if (flip3 != m.flip3)
        return differs("flip 3 enabled", yesNo(flip3), yesNo(m.flip3));
    if (t.text("Label5") != m.timerLabel)
        return differs("the timer label", t.text("Label5"), m.timerLabel);
    const bool timerRunning = t.window->timer()->isEnabled();
    if (timerRunning != m.timerRunning)
        return differs("the timer running", yesNo(timerRunning), yesNo(m.timerRunning));
    // isHidden() tells whether the label itself was hidden, whatever the state of the window
    // around it, which isVisible() would mix in.
    if (!count->isHidden() != m.countShown)
        return differs("the count shown", yesNo(!count->isHidden()), yesNo(m.countShown));
    const QWidget *focus = QApplication::focusWidget();
    const QWidget *want = m.focus == Model::Focus::Shuffle ? t.button("btnShuffle")
                          : m.focus == Model::Focus::Flip  ? flip
                                                           : nullptr;
    // When the model wants no control focused, only a focused push button counts as wrong; the
    // focus may be nowhere or on some other widget. When it wants a button, it must be exactly
    // that one.
    const bool onButton = focus && qobject_cast<const QPushButton *>(focus);
    if (want ? focus != want : onButton)
        return differs("the focus", focus ? focus->objectName() : QStringLiteral("nothing"),
                       want ? want->objectName() : QStringLiteral("no control"));
    // The faces of the last flip, read from the table's pixels.
    if (m.facesShown) {
        const QImage image = t.client();
        const CardList &cards = drill.FlipCards();
        // Goes by the cards of the last flip, not by the flip size: a last flip of 1 card at size
        // 3 has only slot 1 compared. Slots count from 1, the list from 0.
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const int slot = int(i) + 1;
            if (!showsPicture(image, CountingDrill::FindTheCard(cards[i]), slot, strip))
                return differs(QStringLiteral("the face in slot %1").arg(slot),
                               pictureIn(image, slot, strip),
                               QString::fromStdString(cards[i]) + " (the drill's flip)");
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<Action> Monkey::randomActions(std::uint32_t seed, int count)
{
    // The weights are copied out in the same order, so that the index drawn below picks the action
    // its weight belongs to.
    const std::vector<ActionInfo> weighted = weightedActions();
    std::vector<int> weights;
    for (const ActionInfo &info : weighted)
        weights.push_back(info.weight);
    // The engine's numbers are fixed by the C++ standard but the distribution's method is not, so
    // a seed gives the same actions only with the same standard library.
    std::mt19937 engine(seed);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    // count must not be negative: the cast would turn it into a huge size.
    std::vector<Action> actions(static_cast<std::size_t>(count));
    for (Action &action : actions)
        action = weighted[pick(engine)].action;
    return actions;
}

QString Monkey::name(Action action)
{
    switch (action.kind) {
    case Kind::ClickShuffle:
        return QStringLiteral("click Shuffle");
    case Kind::ClickFlip:
        return QStringLiteral("click Flip");
    case Kind::PressEnter:
        return QStringLiteral("Enter");
    case Kind::PressSpace:
        return QStringLiteral("space");
    case Kind::PressTab:
        return QStringLiteral("Tab");
    case Kind::ChooseDecks:
        return QStringLiteral("%1 deck").arg(action.n);
    case Kind::ChooseFlipSize:
        return QStringLiteral("flip %1").arg(action.n);
    case Kind::ChooseTimer:
        return QStringLiteral("Timer");
    case Kind::ChooseShowCount:
        return QStringLiteral("Show count");
    case Kind::ChooseExit:
        return QStringLiteral("Exit and start again");
    case Kind::Tick:
        return action.n == 1 ? QStringLiteral("tick") : QStringLiteral("%1 ticks").arg(action.n);
    case Kind::About: {
        // Indexed by the way number, so the order must follow the values of the About constants in
        // Action. A number outside the list is shown as "?".
        const QStringList ways{"OK", "Enter", "space", "close box", "Escape, OK"};
        return QStringLiteral("About, %1").arg(ways.value(action.n, QStringLiteral("?")));
    }
    case Kind::MinimiseAndRestore:
        return QStringLiteral("minimise and restore");
    case Kind::ResizeSmaller:
        return QStringLiteral("make smaller");
    case Kind::ResizeLarger:
        return QStringLiteral("make larger");
    }
    return QStringLiteral("?");
}

QStringList Monkey::names(const std::vector<Action> &actions)
{
    QStringList list;
    for (const Action action : actions)
        list << name(action);
    return list;
}

std::optional<QString> Monkey::play(std::uint32_t seed, const std::vector<Action> &actions)
{
    Driver driver(seed);
    // The defaults describe a freshly opened window, and they must match the real one: the first
    // comparison comes only after the first action, and an empty list passes without any.
    Model model;
    const CardStrip strip(1.0);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        std::optional<QString> failure;
        // Looked at before each action, since Exit puts a new window in place. With a control
        // missing the action is not tried and the run ends with its name.
        if (!driver.ui().complete()) {
            failure = QStringLiteral("the window has no %1").arg(driver.ui().missing);
        } else {
            const Driver::Outcome outcome = driver.act(actions[i]);
            model = step(model, actions[i], outcome.deactivated);
            // A fault found by the action itself comes first; the model is compared only when
            // there is none.
            failure = outcome.failure ? outcome.failure : check(driver.ui(), model, strip);
        }
        // Actions are numbered from 1 in the message, so "after action 3" means actions[2].
        if (failure)
            return QStringLiteral("after action %1 (%2): %3")
                .arg(i + 1)
                .arg(name(actions[i]), *failure);
    }
    return std::nullopt;
}

std::vector<Action> Monkey::shrink(std::uint32_t seed, std::vector<Action> actions, int maxReplays)
{
    // Tries to leave out runs of half the list, then of a quarter, down to single actions. A list
    // of 0 or 1 actions starts with a chunk of 0 and comes back unchanged.
    std::size_t chunk = actions.size() / 2;
    while (chunk >= 1 && maxReplays > 0) {
        bool removed = false;
        for (std::size_t start = 0; start < actions.size() && maxReplays > 0;) {
            std::vector<Action> shorter(actions.begin(), actions.begin() + long(start));
            // The last run may be shorter than chunk: with 5 actions and a chunk of 2, starting at
            // 4 drops only the fifth.
            const std::size_t end = std::min(actions.size(), start + chunk);
            shorter.insert(shorter.end(), actions.begin() + long(end), actions.end());
            --maxReplays;
            // Any failure counts, not necessarily the one first seen. Leaving out an Exit also
            // shifts the seeds of the later windows, so the rest may play out differently.
            if (play(seed, shorter)) {
                // start stays where it is, because the actions after the gap have moved up into
                // its place.
                actions = std::move(shorter);
                removed = true;
            } else {
                start += chunk;
            }
        }
        // The same size is tried again as long as a pass removed something. If only the fourth of
        // 5 actions matters, chunks of 2 leave the third and fourth, and chunks of 1 then leave
        // the fourth, after 7 replays in all.
        if (!removed)
            chunk /= 2;
    }
    // Either the list as given or a shorter one seen to fail. When maxReplays runs out first, it
    // may still hold actions that are not needed.
    return actions;
}
