#include "ucounting.h"

#include "alttapguard.h"
#include "announcements.h"
#include "bevelpanel.h"
#include "cardtable.h"
#include "designfont.h"
#include "errorbox.h"
#include "hideablelabel.h"
#include "menuaccesskeys.h"
#include "menuclick.h"
#include "randomsource.h"
#include "spokenchanges.h"
#include "switchtimer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>

#include <cstddef>

namespace {

// Labels size themselves to their text and grow to the right. Measured with the font's metrics
// rather than adjustSize(), which lays the text out in full on every flip.
void showText(QLabel *label, const QString &text)
{
    label->setText(text);
    const QFontMetrics metrics = label->fontMetrics();
    label->resize(metrics.horizontalAdvance(text), metrics.height());
}

// A menu's items of which one is checked, the first to begin with: "1 deck" to "8 deck" named
// mnudeck1 to mnudeck8, say.
template <std::size_t N>
std::array<QAction *, N> addChoices(QMenu *menu, const QString &name, const QString &caption)
{
    std::array<QAction *, N> items{};
    for (std::size_t i = 0; i < N; ++i) {
        const int n = int(i) + 1;
        items[i] = menu->addAction(caption.arg(n));
        items[i]->setObjectName(name.arg(n));
        items[i]->setCheckable(true);
        items[i]->setChecked(n == 1);
    }
    return items;
}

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
    setObjectName(QStringLiteral("FCounting"));
    setWindowTitle(QString::fromUtf8(WindowDesign::Title));
    setFont(designFont(11));
    createControls();
    createMenus();
    createConnections();
    new AltTapGuard(this); // owned by the window
    // The client area below the menu bar is the designed size, at the designed place. At a
    // scale where that does not fit the screen's free area (QT_SCALE_FACTOR, QT_FONT_DPI), the
    // window starts centred in it, leaving room for the window manager's frame, and no larger
    // than it; the controls keep their places and the window scrolls to them.
    // The menu bar's height as the window's layout gives it: with the Windows styles that is a
    // pixel more than its size hint, the space they leave below it.
    resize(ClientSize + QSize(0, menuBar()->heightForWidth(ClientSize.width())));
    move(WindowDesign::Place);
    const QRect area = screen()->availableGeometry();
    if (!area.contains(geometry())) {
        const QSize fitting = size().boundedTo(area.size());
        resize(fitting);
        move(area.left() + (area.width() - fitting.width()) / 2,
             area.top() + (area.height() - fitting.height()) / 2);
    }
}

TFCounting::~TFCounting() = default;

void TFCounting::createControls()
{
    // The controls keep their designed places whatever the window's size: a smaller window
    // scrolls, a larger one shows plain window colour beyond them.
    // The client fills the viewport down to one pixel short of the designed size before the
    // scroll bars appear: at a fractional scale factor the window's size in device pixels
    // rounds, and a fraction of a pixel must not bring up scroll bars.
    auto *scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setMinimumSize(ClientSize - QSize(1, 1));
    m_client->resize(ClientSize);
    scroller->setWidget(m_client);
    setCentralWidget(scroller);

    const auto label = [](QLabel *l, const char *name, const QString &text, int x) {
        l->setObjectName(QLatin1String(name));
        l->setFont(designFont(11, true));
        l->move(x, 8);
        showText(l, text);
        return l;
    };
    const auto button = [](QWidget *parent, const char *name, const QString &text, int x) {
        auto *b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setFont(designFont(13, true));
        b->setGeometry(x, 6, 97, 30);
        b->setFocusPolicy(Qt::StrongFocus);
        // Enter presses the focused button; neither is the window's default button.
        b->setAutoDefault(true);
        return b;
    };

    // Created in tab order: the bottom panel's buttons come before anything at the top.
    Panel1 = new BevelPanel(m_client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, ClientSize.height() - WindowDesign::ButtonsPanelHeight,
                        ClientSize.width(), WindowDesign::ButtonsPanelHeight);
    btnShuffle = button(Panel1, "btnShuffle", QStringLiteral("Shuffle"), 115);
    btnFlip = button(Panel1, "btnFlip", QStringLiteral("Flip"), 220);

    Panel2 = new BevelPanel(m_client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, ClientSize.width(), WindowDesign::FiguresPanelHeight);
    Label1 = label(new QLabel(Panel2), "Label1", QStringLiteral("Cards left:"), 8);
    Label1->setAccessibleName(QStringLiteral("Cards left"));
    Label2 = label(new QLabel(Panel2), "Label2", QStringLiteral("Label2"), 72);
    Label3 = label(new QLabel(Panel2), "Label3", QStringLiteral("Count:"), 168);
    Label3->setAccessibleName(QStringLiteral("Count"));
    Label4 = label(new HideableLabel(Panel2), "Label4", QStringLiteral("Label4"), 208);
    Label5 = label(new QLabel(Panel2), "Label5", QStringLiteral("Timer off"), 376);

    // To a screen reader the table is a picture, named after the cards it shows (nameTable).
    m_table = new CardTable(m_client);

    Timer1 = new SwitchTimer(1000, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    QWidget::setTabOrder(btnShuffle, btnFlip);
    m_spoken = new SpokenChanges(this, btnShuffle, btnFlip);
}

void TFCounting::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto menu = [bar](const char *name, const QString &title) {
        QMenu *m = bar->addMenu(title);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    const auto item = [](QMenu *m, const char *name, const QString &caption, bool checked) {
        QAction *a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        a->setChecked(checked);
        return a;
    };

    QMenu *game = menu("Game1", QStringLiteral("Game"));
    Exit1 = game->addAction(QStringLiteral("Exit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));

    mnudeck =
        addChoices<CountingDrill::MaxDecks>(menu("Opyions1", QStringLiteral("Decks")),
                                            QStringLiteral("mnudeck%1"), QStringLiteral("%1 deck"));
    mnuflip = addChoices<CountingDrill::MaxFlipSize>(menu("Flip1", QStringLiteral("Flip")),
                                                     QStringLiteral("mnuflip%1"),
                                                     QStringLiteral("flip %1"));
    // "flip 3" waits for "3 deck" (mnudeckClick).
    mnuflip[2]->setEnabled(false);

    QMenu *options = menu("Options1", QStringLiteral("Options"));
    mnuTimer = item(options, "mnuTimer", QStringLiteral("Timer"), false);
    mnuCount = item(options, "mnuCount", QStringLiteral("Show count"), true);

    QMenu *about = menu("About1", QStringLiteral("About"));
    mnuHome = about->addAction(QStringLiteral("About..."));
    mnuHome->setObjectName(QStringLiteral("mnuHome"));

    assignAccessKeys(bar);
}

void TFCounting::createConnections()
{
    connect(btnShuffle, &QPushButton::clicked, this, &TFCounting::btnShuffleClick);
    connect(btnFlip, &QPushButton::clicked, this, &TFCounting::btnFlipClick);
    connectMenuClick(Exit1, this, [this] { Exit1Click(); });
    connectChoices(mnudeck, this, [this](int decks) { mnudeckClick(decks); });
    connectChoices(mnuflip, this, [this](int flipSize) { mnuflipClick(flipSize); });
    connectMenuClick(mnuTimer, this, [this] { mnuTimerClick(); });
    connectMenuClick(mnuCount, this, [this] { mnuCountClick(); });
    connectMenuClick(mnuHome, this, [this] { mnuHomeClick(); });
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
        if (!focus || focus == m_client)
            btnShuffle->setFocus(Qt::ActiveWindowFocusReason);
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
    showText(Label2, QString::number(m_drill.CardsLeft()));
    showText(Label4, QString::number(m_drill.RunningCount()));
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
    showText(Label2, QString::number(m_drill.CardsLeft()));
    m_table->clear();
    nameTable();
    btnFlip->setEnabled(true);
    btnFlip->setFocus();
    Timer1->setEnabled(false);
    if (mnuTimer->isChecked())
        showText(Label5, QStringLiteral("Timer on"));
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
    if (!Timer1->isEnabled() && mnuTimer->isChecked()) {
        timerFailed = !Timer1->setEnabled(true);
        if (!timerFailed)
            Seconds = 0;
    }
    showText(Label2, QString::number(m_drill.CardsLeft()));
    m_drill.HiLoCount();
    nameTable();
    const bool finished = m_drill.CardsLeft() == 0;
    if (finished) {
        // Given first, so that disabling Flip does not pass the focus on as if by Tab.
        btnShuffle->setFocus();
        btnFlip->setEnabled(false);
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
    if (decks == 3)
        mnuflip[2]->setEnabled(true);
    showText(Label2, QString());
    disableFlip();
    m_spoken->say(Announcements::decksChosen(decks));
}

void TFCounting::mnuflipClick(int flipSize)
{
    if (!checkOnly(mnuflip, flipSize))
        return;
    if (flipSize != 3)
        mnuflip[2]->setEnabled(false);
    m_drill.setFlipSize(flipSize);
    disableFlip();
    m_spoken->say(Announcements::flipSizeChosen(flipSize));
}

void TFCounting::disableFlip()
{
    // Qt would hand the focus of a disabled button on to Shuffle; here no control keeps it, and
    // Tab then reaches Shuffle as the first control.
    if (btnFlip->hasFocus())
        m_client->setFocus();
    btnFlip->setEnabled(false);
}

void TFCounting::mnuCountClick()
{
    const bool show = !mnuCount->isChecked();
    mnuCount->setChecked(show);
    Label4->setVisible(show);
    m_spoken->say(Announcements::countShown(shownCount()));
}

void TFCounting::mnuTimerClick()
{
    if (mnuTimer->isChecked()) {
        mnuTimer->setChecked(false);
        showText(Label5, QStringLiteral("Timer off"));
        Timer1->setEnabled(false);
    } else {
        mnuTimer->setChecked(true);
        showText(Label5, QStringLiteral("Timer on"));
    }
    m_spoken->say(Announcements::timerSwitched(mnuTimer->isChecked()));
}

void TFCounting::Timer1Timer()
{
    ++Seconds;
    showText(Label5, QStringLiteral("%1 sec").arg(Seconds));
    if (Seconds == 3600) {
        showText(Label5, QStringLiteral("Very slowly"));
        Timer1->setEnabled(false);
        m_spoken->say(Announcements::verySlowly());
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
    if (!mnuCount->isChecked())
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
    showText(Label4, QString::number(runningCount));
}

void TFCounting::showFace(std::int32_t cardIndex, std::int32_t slot)
{
    m_table->showFace(cardIndex, slot);
}

void TFCounting::blankSlot(std::int32_t slot)
{
    m_table->blankSlot(slot);
}
