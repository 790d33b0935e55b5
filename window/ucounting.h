#pragma once

#include "countingdrill.h"
#include "drillview.h"
#include "windowdesign.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>

class BevelPanel;
class CardTable;
class QAction;
class QLabel;
class QPushButton;
class RandomSource;
class SpokenChanges;
class SwitchTimer;

// The trainer's one window: the figures at the top, the table in the middle, Shuffle and Flip at
// the bottom, and the menus. Handlers are named after the control and the event they serve.
class TFCounting : public QMainWindow, private DrillView
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize = WindowDesign::ClientSize;

    explicit TFCounting(std::unique_ptr<RandomSource> random, QWidget *parent = nullptr);
    ~TFCounting() override;

    const CountingDrill &drill() const { return m_drill; }
    std::int32_t seconds() const { return Seconds; }
    SwitchTimer *timer() const { return Timer1; }

    // The handlers a test or a benchmark also drives directly.
    void btnShuffleClick();
    void btnFlipClick();
    void mnudeckClick(int decks);
    void mnuflipClick(int flipSize);
    void Timer1Timer();

signals:
    // "About..." was chosen: the About box is shown modally before this returns.
    void aboutRequested();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenus();
    void createConnections();

    void FormShow();
    void FormClose();
    void mnuCountClick();
    void mnuTimerClick();
    void mnuHomeClick();
    void Exit1Click();

    void disableFlip();
    // Names the table after the pictures it shows.
    void nameTable();
    std::optional<std::int32_t> shownCount() const;

    void showCount(std::int32_t runningCount) override;
    void showFace(std::int32_t cardIndex, std::int32_t slot) override;
    void blankSlot(std::int32_t slot) override;

    std::unique_ptr<RandomSource> m_random;
    QWidget *m_client = nullptr; // the designed client area, scrolled when the window is smaller

    BevelPanel *Panel2 = nullptr; // the figures
    QLabel *Label1 = nullptr;     // "Cards left:"
    QLabel *Label2 = nullptr;     // cards left
    QLabel *Label3 = nullptr;     // "Count:"
    QLabel *Label4 = nullptr;     // running count, hidden with Show count off
    QLabel *Label5 = nullptr;     // timer: off, on, seconds counted
    BevelPanel *Panel1 = nullptr; // the buttons
    QPushButton *btnShuffle = nullptr;
    QPushButton *btnFlip = nullptr;
    CardTable *m_table = nullptr;  // the cards of the last flip, drawn from the card strip
    SwitchTimer *Timer1 = nullptr; // one tick a second while a timed shoe runs
    SpokenChanges *m_spoken = nullptr;

    QAction *Exit1 = nullptr;
    std::array<QAction *, CountingDrill::MaxDecks> mnudeck{};    // decks in the shoe, one checked
    std::array<QAction *, CountingDrill::MaxFlipSize> mnuflip{}; // cards a flip, one checked
    QAction *mnuTimer = nullptr;                                 // checked: time the next shoe
    QAction *mnuCount = nullptr;                                 // checked: count shown
    QAction *mnuHome = nullptr;                                  // the About box

    bool m_shown = false;
    std::int32_t Seconds = 0; // of the shoe being timed
    CountingDrill m_drill;
};
