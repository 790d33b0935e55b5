#include "monkey.h"

#include "cardtable.h"
#include "switchtimer.h"
#include "uabout.h"
#include "ucounting.h"
#include "uniformrandom.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <random>

namespace {

// What the window must show, kept from the actions alone (the cards dealt are read back).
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
};

class Session
{
public:
    explicit Session(std::uint32_t seed) { open(seed); }

    std::optional<QString> apply(int action);

private:
    void open(std::uint32_t seed);
    template <typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    void shuffled();
    void flipped(int cardsLeftBefore);
    void press(Qt::Key key);
    void chooseDeck(int n);
    void chooseFlip(int n);
    void about(int way);
    void reactivated();
    std::optional<QString> check() const;

    std::uint32_t m_seed = 0;
    std::unique_ptr<TFCounting> m_window;
    Model m_model;
    bool m_inactive = false;
};

void Session::open(std::uint32_t seed)
{
    m_seed = seed;
    m_window = std::make_unique<TFCounting>(std::make_unique<UniformRandom>(seed));
    QObject::connect(m_window.get(), &TFCounting::aboutRequested, m_window.get(),
                     [w = m_window.get()] { TFAbout::showModal(w); });
    m_window->show();
    m_window->activateWindow();
    m_inactive = !QTest::qWaitForWindowActive(m_window.get());
    m_model = Model{};
}

void Session::shuffled()
{
    m_model.shoeDecks = m_model.decks;
    m_model.dealt = 0;
    m_model.settingsChanged = false;
    m_model.cardsLeftBlank = false;
    m_model.timerRunning = false;
    if (m_model.timerChecked)
        m_model.timerLabel = QStringLiteral("Timer on");
    m_model.focus = Model::Focus::Flip;
}

void Session::flipped(int cardsLeftBefore)
{
    m_model.dealt += std::min(m_model.flipSize, cardsLeftBefore);
    m_model.cardsLeftBlank = false;
    if (!m_model.timerRunning && m_model.timerChecked) {
        m_model.timerRunning = true;
        m_model.seconds = 0;
    }
    if (cardsLeftBefore <= m_model.flipSize) {
        m_model.timerRunning = false;
        m_model.focus = Model::Focus::Shuffle;
    }
}

void Session::press(Qt::Key key)
{
    const int before = m_window->drill().CardsLeft();
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : m_window.get(), key);
    if (key == Qt::Key_Tab) {
        switch (m_model.focus) {
        case Model::Focus::None:
        case Model::Focus::Flip:
            m_model.focus = Model::Focus::Shuffle;
            break;
        case Model::Focus::Shuffle:
            if (child<QPushButton>("btnFlip")->isEnabled())
                m_model.focus = Model::Focus::Flip;
            break;
        }
    } else if (m_model.focus == Model::Focus::Shuffle) {
        shuffled();
    } else if (m_model.focus == Model::Focus::Flip) {
        flipped(before);
    }
}

void Session::chooseDeck(int n)
{
    m_window->findChild<QAction *>(QStringLiteral("mnudeck%1").arg(n))->trigger();
    if (n == m_model.decks)
        return;
    m_model.decks = n;
    if (n == 3)
        m_model.flip3 = true;
    m_model.cardsLeftBlank = true;
    m_model.settingsChanged = true;
    if (m_model.focus == Model::Focus::Flip)
        m_model.focus = Model::Focus::None;
}

void Session::chooseFlip(int n)
{
    m_window->findChild<QAction *>(QStringLiteral("mnuflip%1").arg(n))->trigger();
    if (n == m_model.flipSize || (n == 3 && !m_model.flip3))
        return;
    m_model.flipSize = n;
    if (n != 3)
        m_model.flip3 = false;
    m_model.settingsChanged = true;
    if (m_model.focus == Model::Focus::Flip)
        m_model.focus = Model::Focus::None;
}

void Session::about(int way)
{
    QTimer::singleShot(0, [way] {
        auto *box = qobject_cast<TFAbout *>(QApplication::activeModalWidget());
        if (!box)
            return;
        auto *ok = box->findChild<QPushButton *>(QStringLiteral("OKButton"));
        switch (way) {
        case Monkey::AboutByOk:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Monkey::AboutByEnter:
            QTest::keyClick(ok, Qt::Key_Return);
            break;
        case Monkey::AboutBySpace:
            QTest::keyClick(ok, Qt::Key_Space);
            break;
        case Monkey::AboutAfterEscape:
            QTest::keyClick(ok, Qt::Key_Escape);
            if (box->isVisible())
                box->accept();
            break;
        default:
            box->close();
            break;
        }
    });
    m_window->findChild<QAction *>(QStringLiteral("mnuHome"))->trigger();
    reactivated();
}

void Session::reactivated()
{
    if (!m_window->isActiveWindow()) {
        m_window->activateWindow();
        m_inactive = !QTest::qWaitForWindowActive(m_window.get());
    }
    // A window that becomes active with no control focused gives the first control the focus.
    if (m_model.focus == Model::Focus::None)
        m_model.focus = Model::Focus::Shuffle;
}

std::optional<QString> Session::apply(int action)
{
    Model &m = m_model;
    const int before = m_window->drill().CardsLeft();
    if (action >= Monkey::ChooseDeck1 && action <= Monkey::ChooseDeck8) {
        chooseDeck(action - Monkey::ChooseDeck1 + 1);
    } else if (action >= Monkey::ChooseFlip1 && action <= Monkey::ChooseFlip4) {
        chooseFlip(action - Monkey::ChooseFlip1 + 1);
    } else {
        switch (action) {
        case Monkey::ClickShuffle:
            QTest::mouseClick(child<QPushButton>("btnShuffle"), Qt::LeftButton);
            shuffled();
            break;
        case Monkey::ClickFlip:
            QTest::mouseClick(child<QPushButton>("btnFlip"), Qt::LeftButton);
            if (!m.settingsChanged && before > 0) {
                m.focus = Model::Focus::Flip;
                flipped(before);
            }
            break;
        case Monkey::PressEnter:
            press(Qt::Key_Return);
            break;
        case Monkey::PressSpace:
            press(Qt::Key_Space);
            break;
        case Monkey::PressTab:
            press(Qt::Key_Tab);
            break;
        case Monkey::ChooseTimer:
            m_window->findChild<QAction *>(QStringLiteral("mnuTimer"))->trigger();
            m.timerChecked = !m.timerChecked;
            m.timerLabel =
                m.timerChecked ? QStringLiteral("Timer on") : QStringLiteral("Timer off");
            if (!m.timerChecked)
                m.timerRunning = false;
            break;
        case Monkey::ChooseShowCount:
            m_window->findChild<QAction *>(QStringLiteral("mnuCount"))->trigger();
            m.countShown = !m.countShown;
            break;
        case Monkey::ChooseExit: {
            m_window->findChild<QAction *>(QStringLiteral("Exit1"))->trigger();
            if (m_window->isVisible())
                return QStringLiteral("Exit left the window open");
            if (!m_window->drill().Shoe().empty() || m_window->timer()->isEnabled())
                return QStringLiteral("closing kept the shoe or the timer");
            open(m_seed + 1); // the next run of the program
            break;
        }
        case Monkey::Tick:
        case Monkey::TickTenMinutes:
            // Ticks come only from a running timer.
            for (int i = 0; i < (action == Monkey::Tick ? 1 : 600) && m.timerRunning; ++i) {
                m_window->Timer1Timer();
                ++m.seconds;
                m.timerLabel = QStringLiteral("%1 sec").arg(m.seconds);
                if (m.seconds == 3600) {
                    m.timerLabel = QStringLiteral("Very slowly");
                    m.timerRunning = false;
                }
            }
            break;
        case Monkey::AboutByOk:
        case Monkey::AboutByEnter:
        case Monkey::AboutBySpace:
        case Monkey::AboutByClose:
        case Monkey::AboutAfterEscape:
            about(action);
            break;
        case Monkey::MinimiseAndRestore:
            m_window->showMinimized();
            QCoreApplication::processEvents();
            if (m_window->isActiveWindow()) {
                // This platform keeps a minimised window active: nothing to reactivate.
                m_window->showNormal();
                break;
            }
            m_window->showNormal();
            reactivated();
            break;
        case Monkey::ResizeSmaller:
            m_window->resize(200, 100);
            break;
        case Monkey::ResizeLarger:
            m_window->resize(700, 500);
            break;
        default:
            break;
        }
    }
    return check();
}

std::optional<QString> Session::check() const
{
    const Model &m = m_model;
    const CountingDrill &drill = m_window->drill();
    const auto text = [this](const char *name) { return child<QLabel>(name)->text(); };
    const auto fail = [](const QString &what, const QString &want, const QString &got) {
        return std::optional<QString>(QStringLiteral("%1: want %2, got %3").arg(what, want, got));
    };
    const auto number = [](qsizetype n) { return QString::number(n); };

    if (m_inactive)
        return QStringLiteral("the window did not become active");
    if (std::size_t(drill.CardsLeft()) != drill.Shoe().size())
        return fail("cards left against the shoe", number(drill.Shoe().size()),
                    number(drill.CardsLeft()));
    const QString cardsLeft = m.cardsLeftBlank ? QString() : number(drill.CardsLeft());
    if (text("Label2") != cardsLeft)
        return fail("the cards-left label", cardsLeft, text("Label2"));
    if (text("Label4") != number(drill.RunningCount()))
        return fail("the count label", number(drill.RunningCount()), text("Label4"));
    if (m.dealt + drill.CardsLeft() != 52 * m.shoeDecks)
        return fail("cards dealt and left", number(52 * m.shoeDecks),
                    number(m.dealt + drill.CardsLeft()));
    if (drill.CardsLeft() == 0 && drill.RunningCount() != 0)
        return fail("the count of a finished shoe", "0", number(drill.RunningCount()));
    const bool flipEnabled = !m.settingsChanged && drill.CardsLeft() > 0;
    if (child<QPushButton>("btnFlip")->isEnabled() != flipEnabled)
        return fail("Flip enabled", number(flipEnabled),
                    number(child<QPushButton>("btnFlip")->isEnabled()));
    if (drill.Decks() != m.decks || drill.FlipSize() != m.flipSize)
        return fail("decks and flip size", QStringLiteral("%1/%2").arg(m.decks).arg(m.flipSize),
                    QStringLiteral("%1/%2").arg(drill.Decks()).arg(drill.FlipSize()));
    for (int n = 1; n <= 8; ++n) {
        const auto *item = m_window->findChild<QAction *>(QStringLiteral("mnudeck%1").arg(n));
        if (item->isChecked() != (n == m.decks))
            return fail(QStringLiteral("the check mark of %1 deck").arg(n), number(n == m.decks),
                        number(item->isChecked()));
    }
    for (int n = 1; n <= 4; ++n) {
        const auto *item = m_window->findChild<QAction *>(QStringLiteral("mnuflip%1").arg(n));
        if (item->isChecked() != (n == m.flipSize))
            return fail(QStringLiteral("the check mark of flip %1").arg(n), number(n == m.flipSize),
                        number(item->isChecked()));
    }
    if (m_window->findChild<QAction *>(QStringLiteral("mnuflip3"))->isEnabled() != m.flip3)
        return fail("flip 3 enabled", number(m.flip3), number(!m.flip3));
    if (text("Label5") != m.timerLabel)
        return fail("the timer label", m.timerLabel, text("Label5"));
    if (m_window->timer()->isEnabled() != m.timerRunning)
        return fail("the timer running", number(m.timerRunning), number(!m.timerRunning));
    if (child<QLabel>("Label4")->isHidden() == m.countShown)
        return fail("the count shown", number(m.countShown), number(!m.countShown));
    const QWidget *focus = QApplication::focusWidget();
    const QWidget *want = m.focus == Model::Focus::Shuffle ? child<QPushButton>("btnShuffle")
                          : m.focus == Model::Focus::Flip  ? child<QPushButton>("btnFlip")
                                                           : nullptr;
    const bool onButton = focus && qobject_cast<const QPushButton *>(focus);
    if (want ? focus != want : onButton)
        return fail("the focus", want ? want->objectName() : QStringLiteral("no control"),
                    focus ? focus->objectName() : QStringLiteral("nothing"));
    return std::nullopt;
}

} // namespace

std::vector<int> Monkey::randomActions(std::uint32_t seed, int count)
{
    // Weights: flips and keys most, menus often, the slow ones (About, minimise) rarely.
    std::array<int, ActionCount> weight{};
    weight.fill(2);
    weight[ClickFlip] = 30;
    weight[PressEnter] = 20;
    weight[PressSpace] = 10;
    weight[PressTab] = 6;
    weight[ClickShuffle] = 6;
    weight[Tick] = 10;
    weight[ChooseExit] = 1;
    for (int a = AboutByOk; a <= AboutAfterEscape; ++a)
        weight[a] = 1;
    weight[MinimiseAndRestore] = 1;
    std::mt19937 engine(seed);
    std::discrete_distribution<int> pick(weight.begin(), weight.end());
    std::vector<int> actions(static_cast<std::size_t>(count));
    for (int &action : actions)
        action = pick(engine);
    return actions;
}

QString Monkey::name(int action)
{
    if (action >= ChooseDeck1 && action <= ChooseDeck8)
        return QStringLiteral("%1 deck").arg(action - ChooseDeck1 + 1);
    if (action >= ChooseFlip1 && action <= ChooseFlip4)
        return QStringLiteral("flip %1").arg(action - ChooseFlip1 + 1);
    static constexpr std::array names{"click Shuffle", "click Flip", "Enter", "space", "Tab"};
    if (action < PressTab + 1)
        return QLatin1String(names[static_cast<std::size_t>(action)]);
    switch (action) {
    case ChooseTimer:
        return QStringLiteral("Timer");
    case ChooseShowCount:
        return QStringLiteral("Show count");
    case ChooseExit:
        return QStringLiteral("Exit and start again");
    case Tick:
        return QStringLiteral("tick");
    case TickTenMinutes:
        return QStringLiteral("600 ticks");
    case AboutByOk:
        return QStringLiteral("About, OK");
    case AboutByEnter:
        return QStringLiteral("About, Enter");
    case AboutBySpace:
        return QStringLiteral("About, space");
    case AboutByClose:
        return QStringLiteral("About, close box");
    case AboutAfterEscape:
        return QStringLiteral("About, Escape, OK");
    case MinimiseAndRestore:
        return QStringLiteral("minimise and restore");
    case ResizeSmaller:
        return QStringLiteral("make smaller");
    case ResizeLarger:
        return QStringLiteral("make larger");
    default:
        return QStringLiteral("?");
    }
}

QStringList Monkey::names(const std::vector<int> &actions)
{
    QStringList list;
    for (const int action : actions)
        list << name(action);
    return list;
}

std::optional<QString> Monkey::play(std::uint32_t seed, const std::vector<int> &actions)
{
    Session session(seed);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (auto failure = session.apply(actions[i]))
            return QStringLiteral("after action %1 (%2): %3")
                .arg(i + 1)
                .arg(name(actions[i]), *failure);
    }
    return std::nullopt;
}

std::vector<int> Monkey::shrink(std::uint32_t seed, std::vector<int> actions, int maxReplays)
{
    std::size_t chunk = actions.size() / 2;
    while (chunk >= 1 && maxReplays > 0) {
        bool removed = false;
        for (std::size_t start = 0; start < actions.size() && maxReplays > 0;) {
            std::vector<int> shorter(actions.begin(), actions.begin() + long(start));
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
