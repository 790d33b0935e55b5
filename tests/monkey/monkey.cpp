#include "monkey.h"

#include "cardcode.h"
#include "cardsheet.h"
#include "switchtimer.h"
#include "tablepixels.h"
#include "uabout.h"
#include "ucounting.h"
#include "uniformrandom.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

namespace {

using Action = Monkey::Action;

struct ActionInfo
{
    Action action;
    const char *name;
    int weight;
};

// Every action once, with its name in a report and how often a restless person does it:
// flips and keys most, menus often, the slow ones (About, minimise, Exit) rarely. The order
// fixes which actions a seed draws.
constexpr auto Actions = std::to_array<ActionInfo>({
    {Action::ClickShuffle, "click Shuffle", 6},
    {Action::ClickFlip, "click Flip", 30},
    {Action::PressEnter, "Enter", 20},
    {Action::PressSpace, "space", 10},
    {Action::PressTab, "Tab", 6},
    {Action::ChooseDeck1, "1 deck", 2},
    {Action::ChooseDeck2, "2 deck", 2},
    {Action::ChooseDeck3, "3 deck", 2},
    {Action::ChooseDeck4, "4 deck", 2},
    {Action::ChooseDeck5, "5 deck", 2},
    {Action::ChooseDeck6, "6 deck", 2},
    {Action::ChooseDeck7, "7 deck", 2},
    {Action::ChooseDeck8, "8 deck", 2},
    {Action::ChooseFlip1, "flip 1", 2},
    {Action::ChooseFlip2, "flip 2", 2},
    {Action::ChooseFlip3, "flip 3", 2},
    {Action::ChooseFlip4, "flip 4", 2},
    {Action::ChooseTimer, "Timer", 2},
    {Action::ChooseShowCount, "Show count", 2},
    {Action::ChooseExit, "Exit and start again", 1},
    {Action::Tick, "tick", 10},
    {Action::TickTenMinutes, "600 ticks", 2},
    {Action::AboutByOk, "About, OK", 1},
    {Action::AboutByEnter, "About, Enter", 1},
    {Action::AboutBySpace, "About, space", 1},
    {Action::AboutByClose, "About, close box", 1},
    {Action::AboutAfterEscape, "About, Escape, OK", 1},
    {Action::MinimiseAndRestore, "minimise and restore", 1},
    {Action::ResizeSmaller, "make smaller", 2},
    {Action::ResizeLarger, "make larger", 2},
});

// The number of decks or the flip size a menu action chooses; 0 for any other action.
int deckOf(Action a)
{
    return a >= Action::ChooseDeck1 && a <= Action::ChooseDeck8
               ? int(a) - int(Action::ChooseDeck1) + 1
               : 0;
}
int flipOf(Action a)
{
    return a >= Action::ChooseFlip1 && a <= Action::ChooseFlip4
               ? int(a) - int(Action::ChooseFlip1) + 1
               : 0;
}
int ticksOf(Action a)
{
    return a == Action::Tick ? 1 : a == Action::TickTenMinutes ? 600 : 0;
}

// What the window must show, kept from the actions alone.
struct Model
{
    enum class Focus { None, Shuffle, Flip };

    int decks = 1;
    int flipSize = 1;
    int shoeDecks = 1;
    int dealt = 0;
    bool settingsChanged = false; // since the last shuffle
    bool cardsLeftBlank = false;
    bool flip3 = false;
    bool countShown = true;
    bool timerChecked = false;
    bool timerRunning = false;
    int seconds = 0;
    QString timerLabel = QStringLiteral("Timer off");
    Focus focus = Focus::Shuffle;
    bool facesShown = false; // a flip since the last shuffle left its faces on the table

    int cardsLeft() const { return 52 * shoeDecks - dealt; }
    bool flipEnabled() const { return !settingsChanged && cardsLeft() > 0; }
};

Model shuffled(Model m)
{
    m.shoeDecks = m.decks;
    m.dealt = 0;
    m.settingsChanged = false;
    m.cardsLeftBlank = false;
    m.timerRunning = false;
    if (m.timerChecked)
        m.timerLabel = QStringLiteral("Timer on");
    m.focus = Model::Focus::Flip;
    m.facesShown = false;
    return m;
}

Model flipped(Model m)
{
    const int before = m.cardsLeft();
    m.dealt += std::min(m.flipSize, before);
    m.cardsLeftBlank = false;
    m.facesShown = true;
    if (!m.timerRunning && m.timerChecked) {
        m.timerRunning = true;
        m.seconds = 0;
    }
    if (before <= m.flipSize) {
        m.timerRunning = false;
        m.focus = Model::Focus::Shuffle;
    }
    return m;
}

// A menu choice that changes the settings leaves no control focused if Flip had it.
Model settingsChanged(Model m)
{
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
    switch (action) {
    case Action::ClickShuffle:
        m = shuffled(m);
        break;
    case Action::ClickFlip:
        if (m.flipEnabled()) {
            m.focus = Model::Focus::Flip;
            m = flipped(m);
        }
        break;
    case Action::PressEnter:
    case Action::PressSpace:
        if (m.focus == Model::Focus::Shuffle)
            m = shuffled(m);
        else if (m.focus == Model::Focus::Flip)
            m = flipped(m);
        break;
    case Action::PressTab:
        if (m.focus != Model::Focus::Shuffle)
            m.focus = Model::Focus::Shuffle;
        else if (m.flipEnabled())
            m.focus = Model::Focus::Flip;
        break;
    case Action::ChooseDeck1:
    case Action::ChooseDeck2:
    case Action::ChooseDeck3:
    case Action::ChooseDeck4:
    case Action::ChooseDeck5:
    case Action::ChooseDeck6:
    case Action::ChooseDeck7:
    case Action::ChooseDeck8: {
        const int n = deckOf(action);
        if (n == m.decks)
            break;
        m.decks = n;
        if (n == 3)
            m.flip3 = true;
        m.cardsLeftBlank = true;
        m = settingsChanged(m);
        break;
    }
    case Action::ChooseFlip1:
    case Action::ChooseFlip2:
    case Action::ChooseFlip3:
    case Action::ChooseFlip4: {
        const int n = flipOf(action);
        if (n == m.flipSize || (n == 3 && !m.flip3))
            break;
        m.flipSize = n;
        if (n != 3)
            m.flip3 = false;
        m = settingsChanged(m);
        break;
    }
    case Action::ChooseTimer:
        m.timerChecked = !m.timerChecked;
        m.timerLabel = m.timerChecked ? QStringLiteral("Timer on") : QStringLiteral("Timer off");
        if (!m.timerChecked)
            m.timerRunning = false;
        break;
    case Action::ChooseShowCount:
        m.countShown = !m.countShown;
        break;
    case Action::ChooseExit:
        return Model{}; // the next run of the program
    case Action::Tick:
    case Action::TickTenMinutes:
        // Ticks come only from a running timer.
        for (int i = 0; i < ticksOf(action) && m.timerRunning; ++i) {
            ++m.seconds;
            m.timerLabel = QStringLiteral("%1 sec").arg(m.seconds);
            if (m.seconds == 3600) {
                m.timerLabel = QStringLiteral("Very slowly");
                m.timerRunning = false;
            }
        }
        break;
    case Action::AboutByOk:
    case Action::AboutByEnter:
    case Action::AboutBySpace:
    case Action::AboutByClose:
    case Action::AboutAfterEscape:
    case Action::MinimiseAndRestore:
    case Action::ResizeSmaller:
    case Action::ResizeLarger:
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
        bool deactivated = false;
        std::optional<QString> failure; // what the action itself found wrong
    };
    Outcome act(Action action);

    const TFCounting &window() const { return *m_window; }
    // The controls the program must have and lacks; nothing else is safe to use without them.
    const QString &missing() const { return m_missing; }
    bool inactive() const { return m_inactive; }

    QPushButton *shuffle = nullptr;
    QPushButton *flip = nullptr;
    QLabel *cardsLeft = nullptr;
    QLabel *count = nullptr;
    QLabel *timerStatus = nullptr;
    QWidget *client = nullptr;
    std::array<QAction *, CountingDrill::MaxDecks> decks{};
    std::array<QAction *, CountingDrill::MaxFlipSize> flips{};
    QAction *timerItem = nullptr;
    QAction *countItem = nullptr;
    QAction *aboutItem = nullptr;
    QAction *exitItem = nullptr;

private:
    void open(std::uint32_t seed);
    template <typename T> T *find(const QString &name)
    {
        T *found = m_window->findChild<T *>(name);
        if (!found)
            m_missing += (m_missing.isEmpty() ? QString() : QStringLiteral(", ")) + name;
        return found;
    }
    void press(Qt::Key key);
    void about(Action way);
    void reactivate();

    std::uint32_t m_seed = 0;
    std::unique_ptr<TFCounting> m_window;
    QString m_missing;
    bool m_inactive = false;
};

void Driver::open(std::uint32_t seed)
{
    m_seed = seed;
    m_window = std::make_unique<TFCounting>(std::make_unique<UniformRandom>(seed));
    QObject::connect(m_window.get(), &TFCounting::aboutRequested, m_window.get(),
                     [w = m_window.get()] { TFAbout::showModal(w); });
    m_missing.clear();
    shuffle = find<QPushButton>(QStringLiteral("btnShuffle"));
    flip = find<QPushButton>(QStringLiteral("btnFlip"));
    cardsLeft = find<QLabel>(QStringLiteral("Label2"));
    count = find<QLabel>(QStringLiteral("Label4"));
    timerStatus = find<QLabel>(QStringLiteral("Label5"));
    client = find<QWidget>(QStringLiteral("client"));
    for (int n = 1; n <= CountingDrill::MaxDecks; ++n)
        decks[std::size_t(n - 1)] = find<QAction>(QStringLiteral("mnudeck%1").arg(n));
    for (int n = 1; n <= CountingDrill::MaxFlipSize; ++n)
        flips[std::size_t(n - 1)] = find<QAction>(QStringLiteral("mnuflip%1").arg(n));
    timerItem = find<QAction>(QStringLiteral("mnuTimer"));
    countItem = find<QAction>(QStringLiteral("mnuCount"));
    aboutItem = find<QAction>(QStringLiteral("mnuHome"));
    exitItem = find<QAction>(QStringLiteral("Exit1"));
    m_window->show();
    m_window->activateWindow();
    m_inactive = !QTest::qWaitForWindowActive(m_window.get());
}

Driver::Outcome Driver::act(Action action)
{
    switch (action) {
    case Action::ClickShuffle:
        QTest::mouseClick(shuffle, Qt::LeftButton);
        break;
    case Action::ClickFlip:
        QTest::mouseClick(flip, Qt::LeftButton);
        break;
    case Action::PressEnter:
        press(Qt::Key_Return);
        break;
    case Action::PressSpace:
        press(Qt::Key_Space);
        break;
    case Action::PressTab:
        press(Qt::Key_Tab);
        break;
    case Action::ChooseDeck1:
    case Action::ChooseDeck2:
    case Action::ChooseDeck3:
    case Action::ChooseDeck4:
    case Action::ChooseDeck5:
    case Action::ChooseDeck6:
    case Action::ChooseDeck7:
    case Action::ChooseDeck8:
        decks[std::size_t(deckOf(action) - 1)]->trigger();
        break;
    case Action::ChooseFlip1:
    case Action::ChooseFlip2:
    case Action::ChooseFlip3:
    case Action::ChooseFlip4:
        flips[std::size_t(flipOf(action) - 1)]->trigger();
        break;
    case Action::ChooseTimer:
        timerItem->trigger();
        break;
    case Action::ChooseShowCount:
        countItem->trigger();
        break;
    case Action::ChooseExit:
        exitItem->trigger();
        if (m_window->isVisible())
            return {false, QStringLiteral("Exit left the window open")};
        if (!m_window->drill().Shoe().empty() || m_window->timer()->isEnabled())
            return {false, QStringLiteral("after Exit the shoe holds %1 cards and the timer is "
                                          "%2; want none and off")
                               .arg(m_window->drill().Shoe().size())
                               .arg(m_window->timer()->isEnabled() ? "on" : "off")};
        open(m_seed + 1); // the next run of the program
        break;
    case Action::Tick:
    case Action::TickTenMinutes:
        // Ticks come only from a running timer.
        for (int i = 0; i < ticksOf(action) && m_window->timer()->isEnabled(); ++i)
            m_window->Timer1Timer();
        break;
    case Action::AboutByOk:
    case Action::AboutByEnter:
    case Action::AboutBySpace:
    case Action::AboutByClose:
    case Action::AboutAfterEscape:
        about(action);
        return {true, std::nullopt}; // the modal box takes the activation while it is open
    case Action::MinimiseAndRestore: {
        m_window->showMinimized();
        QCoreApplication::processEvents();
        // Some platforms (this headless one) keep a minimised window active.
        const bool deactivated = !m_window->isActiveWindow();
        m_window->showNormal();
        if (deactivated)
            reactivate();
        return {deactivated, std::nullopt};
    }
    case Action::ResizeSmaller:
        m_window->resize(200, 100);
        break;
    case Action::ResizeLarger:
        m_window->resize(700, 500);
        break;
    }
    return {};
}

void Driver::press(Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : m_window.get(), key);
}

void Driver::about(Action way)
{
    QTimer::singleShot(0, [way] {
        auto *box = qobject_cast<TFAbout *>(QApplication::activeModalWidget());
        if (!box)
            return;
        auto *ok = box->findChild<QPushButton *>(QStringLiteral("OKButton"));
        // A box without OK is still closed, by its close box.
        switch (ok ? way : Action::AboutByClose) {
        case Action::AboutByOk:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Action::AboutByEnter:
            QTest::keyClick(ok, Qt::Key_Return);
            break;
        case Action::AboutBySpace:
            QTest::keyClick(ok, Qt::Key_Space);
            break;
        case Action::AboutAfterEscape:
            QTest::keyClick(ok, Qt::Key_Escape);
            if (box->isVisible())
                box->accept();
            break;
        default:
            box->close();
            break;
        }
    });
    aboutItem->trigger();
    reactivate();
}

void Driver::reactivate()
{
    if (!m_window->isActiveWindow()) {
        m_window->activateWindow();
        m_inactive = !QTest::qWaitForWindowActive(m_window.get());
    }
}

QString yesNo(bool b)
{
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

// The picture a slot of the client area shows, by name: a card code, "the back" or "no card".
QString pictureIn(const QImage &client, int slot, const CardStrip &strip)
{
    for (int index = 0; index < CardSheet::PictureCount; ++index) {
        if (showsPicture(client, index, slot, strip))
            return index == CardSheet::BackIndex
                       ? QStringLiteral("the back")
                       : QString::fromLatin1(CardCode::canonicalOrder()[std::size_t(index)]);
    }
    return QStringLiteral("no card");
}

// Every invariant, each failure showing what the window shows and what the model holds.
std::optional<QString> check(const Driver &d, const Model &m, const CardStrip &strip)
{
    const CountingDrill &drill = d.window().drill();
    const auto differs = [](const QString &what, const QString &shown, const QString &model) {
        return std::optional<QString>(
            QStringLiteral("%1: the window shows %2, the model wants %3").arg(what, shown, model));
    };
    const auto number = [](qsizetype n) { return QString::number(n); };

    if (d.inactive())
        return QStringLiteral("the window did not become active");
    if (std::size_t(drill.CardsLeft()) != drill.Shoe().size())
        return QStringLiteral("the drill counts %1 cards left, its shoe holds %2")
            .arg(drill.CardsLeft())
            .arg(drill.Shoe().size());
    if (drill.CardsLeft() != m.cardsLeft())
        return differs("cards left in the shoe", number(drill.CardsLeft()), number(m.cardsLeft()));
    const QString cardsLeft = m.cardsLeftBlank ? QString() : number(m.cardsLeft());
    if (d.cardsLeft->text() != cardsLeft)
        return differs("the cards-left label", '"' + d.cardsLeft->text() + '"',
                       '"' + cardsLeft + '"');
    // The model does not know the cards, so the drill's count stands for it.
    if (d.count->text() != number(drill.RunningCount()))
        return differs("the count label", d.count->text(),
                       number(drill.RunningCount()) + " (the drill's count)");
    if (drill.CardsLeft() == 0 && drill.RunningCount() != 0)
        return differs("the count of a finished shoe", number(drill.RunningCount()), "0");
    if (d.flip->isEnabled() != m.flipEnabled())
        return differs("Flip enabled", yesNo(d.flip->isEnabled()), yesNo(m.flipEnabled()));
    if (drill.Decks() != m.decks || drill.FlipSize() != m.flipSize)
        return differs("decks / flip size",
                       QStringLiteral("%1/%2").arg(drill.Decks()).arg(drill.FlipSize()),
                       QStringLiteral("%1/%2").arg(m.decks).arg(m.flipSize));
    for (int n = 1; n <= CountingDrill::MaxDecks; ++n) {
        const QAction *item = d.decks[std::size_t(n - 1)];
        if (item->isChecked() != (n == m.decks))
            return differs(QStringLiteral("the check mark of %1 deck").arg(n),
                           yesNo(item->isChecked()), yesNo(n == m.decks));
    }
    for (int n = 1; n <= CountingDrill::MaxFlipSize; ++n) {
        const QAction *item = d.flips[std::size_t(n - 1)];
        if (item->isChecked() != (n == m.flipSize))
            return differs(QStringLiteral("the check mark of flip %1").arg(n),
                           yesNo(item->isChecked()), yesNo(n == m.flipSize));
    }
    if (d.flips[2]->isEnabled() != m.flip3)
        return differs("flip 3 enabled", yesNo(d.flips[2]->isEnabled()), yesNo(m.flip3));
    if (d.timerStatus->text() != m.timerLabel)
        return differs("the timer label", d.timerStatus->text(), m.timerLabel);
    if (d.window().timer()->isEnabled() != m.timerRunning)
        return differs("the timer running", yesNo(d.window().timer()->isEnabled()),
                       yesNo(m.timerRunning));
    if (!d.count->isHidden() != m.countShown)
        return differs("the count shown", yesNo(!d.count->isHidden()), yesNo(m.countShown));
    const QWidget *focus = QApplication::focusWidget();
    const QWidget *want = m.focus == Model::Focus::Shuffle ? d.shuffle
                          : m.focus == Model::Focus::Flip  ? d.flip
                                                           : nullptr;
    const bool onButton = focus && qobject_cast<const QPushButton *>(focus);
    if (want ? focus != want : onButton)
        return differs("the focus", focus ? focus->objectName() : QStringLiteral("nothing"),
                       want ? want->objectName() : QStringLiteral("no control"));
    // The faces of the last flip, read from the table's pixels.
    if (m.facesShown) {
        const QImage image = d.client->grab(QRect(QPoint(0, 0), TFCounting::ClientSize)).toImage();
        const CardList &cards = drill.FlipCards();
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
    std::array<int, Actions.size()> weights{};
    std::transform(Actions.begin(), Actions.end(), weights.begin(),
                   [](const ActionInfo &info) { return info.weight; });
    std::mt19937 engine(seed);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::vector<Action> actions(static_cast<std::size_t>(count));
    for (Action &action : actions)
        action = Actions[pick(engine)].action;
    return actions;
}

QString Monkey::name(Action action)
{
    const auto *info = std::find_if(Actions.begin(), Actions.end(),
                                    [action](const ActionInfo &i) { return i.action == action; });
    return info == Actions.end() ? QStringLiteral("?") : QLatin1String(info->name);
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
    Model model;
    const CardStrip strip(1.0);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        std::optional<QString> failure;
        if (!driver.missing().isEmpty()) {
            failure = QStringLiteral("the window has no %1").arg(driver.missing());
        } else {
            const Driver::Outcome outcome = driver.act(actions[i]);
            model = step(model, actions[i], outcome.deactivated);
            failure = outcome.failure ? outcome.failure : check(driver, model, strip);
        }
        if (failure)
            return QStringLiteral("after action %1 (%2): %3")
                .arg(i + 1)
                .arg(name(actions[i]), *failure);
    }
    return std::nullopt;
}

std::vector<Action> Monkey::shrink(std::uint32_t seed, std::vector<Action> actions, int maxReplays)
{
    std::size_t chunk = actions.size() / 2;
    while (chunk >= 1 && maxReplays > 0) {
        bool removed = false;
        for (std::size_t start = 0; start < actions.size() && maxReplays > 0;) {
            std::vector<Action> shorter(actions.begin(), actions.begin() + long(start));
            const std::size_t end = std::min(actions.size(), start + chunk);
            shorter.insert(shorter.end(), actions.begin() + long(end), actions.end());
            --maxReplays;
            if (play(seed, shorter)) {
                actions = std::move(shorter);
                removed = true;
            } else {
                start += chunk;
            }
        }
        if (!removed)
            chunk /= 2;
    }
    return actions;
}
