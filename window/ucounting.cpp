#include "ucounting.h"

#include "alttapguard.h"
#include "announcements.h"
#include "cardtable.h"
#include "errorbox.h"
#include "menuclick.h"
#include "randomsource.h"
#include "spokenchanges.h"
#include "switchtimer.h"

#include <QCloseEvent>
#include <QStringList>

#include <cstddef>

namespace {

// Each item's click calls the handler with the item's number, from 1.
template <std::size_t N, typename Handler>
void connectChoices(const std::array<QAction *, N> &items, QObject *context, Handler handler)
{
    for (std::size_t i = 0; i < N; ++i)
        connectMenuClick(items[i], context, [handler, n = int(i) + 1] { handler(n); });
}

// Checks the nth item alone; false when it was the checked one already.
template <std::size_t N> bool checkOnly(const std::array<QAction *, N> &items, int n)
{
    QAction *chosen = items[std::size_t(n - 1)];
    if (chosen->isChecked())
        return false;
    for (QAction *item : items)
        item->setChecked(item == chosen);
    return true;
}

} // namespace

TFCounting::TFCounting(std::unique_ptr<RandomSource> random, QWidget *parent)
    : QMainWindow(parent), m_random(std::move(random)), m_drill(*this, *m_random)
{
    m_form.setupForm(this);
    createControls();
    createConnections();
    new AltTapGuard(this); // owned by the window
}

TFCounting::~TFCounting() = default;

void TFCounting::createControls()
{
    mnudeck = {m_form.mnudeck1, m_form.mnudeck2, m_form.mnudeck3, m_form.mnudeck4,
               m_form.mnudeck5, m_form.mnudeck6, m_form.mnudeck7, m_form.mnudeck8};
    mnuflip = {m_form.mnuflip1, m_form.mnuflip2, m_form.mnuflip3, m_form.mnuflip4};
    mnuflip[GuardedFlipSize - 1]->setEnabled(false);
    m_timerOffText = m_form.Label5->text();

    // To a screen reader the table is a picture, named after the cards it shows (nameTable).
    m_table = new CardTable(m_form.client);

    Timer1 = new SwitchTimer(1000, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    m_spoken = new SpokenChanges(this, m_form.btnShuffle, m_form.btnFlip);
}

void TFCounting::createConnections()
{
    connect(m_form.btnShuffle, &QPushButton::clicked, this, &TFCounting::btnShuffleClick);
    connect(m_form.btnFlip, &QPushButton::clicked, this, &TFCounting::btnFlipClick);
    connectMenuClick(m_form.Exit1, this, [this] { Exit1Click(); });
    connectChoices(mnudeck, this, [this](int decks) { mnudeckClick(decks); });
    connectChoices(mnuflip, this, [this](int flipSize) { mnuflipClick(flipSize); });
    connectMenuClick(m_form.mnuTimer, this, [this] { mnuTimerClick(); });
    connectMenuClick(m_form.mnuCount, this, [this] { mnuCountClick(); });
    connectMenuClick(m_form.mnuHome, this, [this] { mnuHomeClick(); });
    connect(Timer1, &SwitchTimer::timeout, this, &TFCounting::Timer1Timer);
}

void TFCounting::showEvent(QShowEvent *event)
{
    // Sent just before the window first becomes visible, so the figures are set before they
    // are seen.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

bool TFCounting::event(QEvent *event)
{
    // A window that becomes active while no control has the focus gives it to the first control
    // in the tab order, Shuffle.
    if (event->type() == QEvent::WindowActivate) {
        const QWidget *focus = focusWidget();
        if (!focus || focus == m_form.client)
            m_form.btnShuffle->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QMainWindow::event(event);
}

void TFCounting::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TFCounting::FormShow()
{
    m_random->seedOnce();
    m_drill.clearLists();
    m_drill.setDecks(1);
    m_drill.setFlipSize(1);
    m_drill.PrepareDeck();
    TrainerForm::showText(m_form.Label2, QString::number(m_drill.CardsLeft()));
    TrainerForm::showText(m_form.Label4, QString::number(m_drill.RunningCount()));
    nameTable();
}

void TFCounting::FormClose()
{
    m_drill.clearLists();
    Timer1->setEnabled(false);
}

void TFCounting::btnShuffleClick()
{
    m_drill.PrepareDeck();
    TrainerForm::showText(m_form.Label2, QString::number(m_drill.CardsLeft()));
    m_table->clear();
    nameTable();
    m_form.btnFlip->setEnabled(true);
    m_form.btnFlip->setFocus();
    Timer1->setEnabled(false);
    if (m_form.mnuTimer->isChecked())
        TrainerForm::showText(m_form.Label5, QLatin1String(TimerArmedText));
    m_spoken->say(Announcements::shuffled(m_drill.CardsLeft()));
}

void TFCounting::btnFlipClick()
{
    // A shoe that this flip finishes was timed if the timer was already counting.
    const bool timed = Timer1->isEnabled();
    m_drill.DrawCards();
    // A timer the system cannot give is reported once the flip has finished all its steps; the
    // timer then counts as off, so the next flip tries again.
    bool timerFailed = false;
    if (!Timer1->isEnabled() && m_form.mnuTimer->isChecked()) {
        timerFailed = !Timer1->setEnabled(true);
        if (!timerFailed)
            Seconds = 0;
    }
    TrainerForm::showText(m_form.Label2, QString::number(m_drill.CardsLeft()));
    m_drill.HiLoCount();
    nameTable();
    const bool finished = m_drill.CardsLeft() == 0;
    if (finished) {
        // Given first, so that disabling Flip does not pass the focus on as if by Tab.
        m_form.btnShuffle->setFocus();
        m_form.btnFlip->setEnabled(false);
        Timer1->setEnabled(false);
    }
    m_spoken->say(Announcements::flip(m_drill.FlipCards(), m_drill.CardsLeft(), shownCount(),
                                      finished && timed ? std::optional(Seconds) : std::nullopt));
    if (timerFailed)
        showErrorBox(QStringLiteral("Not enough timers available"));
}

void TFCounting::mnudeckClick(int decks)
{
    if (!checkOnly(mnudeck, decks))
        return;
    m_drill.setDecks(decks);
    if (decks == DecksOfferingGuardedFlip)
        mnuflip[GuardedFlipSize - 1]->setEnabled(true);
    TrainerForm::showText(m_form.Label2, QString());
    disableFlip();
    m_spoken->say(Announcements::decksChosen(decks));
}

void TFCounting::mnuflipClick(int flipSize)
{
    if (!checkOnly(mnuflip, flipSize))
        return;
    if (flipSize != GuardedFlipSize)
        mnuflip[GuardedFlipSize - 1]->setEnabled(false);
    m_drill.setFlipSize(flipSize);
    disableFlip();
    m_spoken->say(Announcements::flipSizeChosen(flipSize));
}

void TFCounting::disableFlip()
{
    // Qt would hand the focus of a disabled button on to Shuffle; here no control keeps it, and
    // Tab then reaches Shuffle as the first control.
    if (m_form.btnFlip->hasFocus())
        m_form.client->setFocus();
    m_form.btnFlip->setEnabled(false);
}

void TFCounting::mnuCountClick()
{
    const bool show = !m_form.mnuCount->isChecked();
    m_form.mnuCount->setChecked(show);
    m_form.Label4->setVisible(show);
    m_spoken->say(Announcements::countShown(shownCount()));
}

void TFCounting::mnuTimerClick()
{
    if (m_form.mnuTimer->isChecked()) {
        m_form.mnuTimer->setChecked(false);
        TrainerForm::showText(m_form.Label5, m_timerOffText);
        Timer1->setEnabled(false);
    } else {
        m_form.mnuTimer->setChecked(true);
        TrainerForm::showText(m_form.Label5, QLatin1String(TimerArmedText));
    }
    m_spoken->say(Announcements::timerSwitched(m_form.mnuTimer->isChecked()));
}

void TFCounting::Timer1Timer()
{
    ++Seconds;
    TrainerForm::showText(m_form.Label5, QStringLiteral("%1 sec").arg(Seconds));
    if (Seconds == TimerLimitSeconds) {
        TrainerForm::showText(m_form.Label5, QStringLiteral("Very slowly"));
        Timer1->setEnabled(false);
        m_spoken->say(Announcements::verySlowly(TimerLimitSeconds));
    }
}

void TFCounting::nameTable()
{
    QStringList pictures;
    for (int slot = 1; slot <= CardTable::SlotCount; ++slot) {
        const QString words = Announcements::picture(m_table->picture(slot));
        if (!words.isEmpty())
            pictures << words;
    }
    m_table->setAccessibleName(pictures.join(QStringLiteral(", ")));
}

std::optional<std::int32_t> TFCounting::shownCount() const
{
    if (!m_form.mnuCount->isChecked())
        return std::nullopt;
    return m_drill.RunningCount();
}

void TFCounting::mnuHomeClick()
{
    // Start-up shows the box; it waits here until the box is closed.
    emit aboutRequested();
}

void TFCounting::Exit1Click()
{
    close();
}

void TFCounting::showCount(std::int32_t runningCount)
{
    TrainerForm::showText(m_form.Label4, QString::number(runningCount));
}

void TFCounting::showFace(std::int32_t cardIndex, std::int32_t slot)
{
    m_table->showFace(cardIndex, slot);
}

void TFCounting::blankSlot(std::int32_t slot)
{
    m_table->blankSlot(slot);
}
