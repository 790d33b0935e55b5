#pragma once

#include "countingdrill.h"
#include "drillview.h"
#include "trainerform.h"
#include "windowdesign.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>

class CardTable;
class QAction;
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
    // A timed shoe that lasts an hour is "Very slowly", and the timer stops.
    static constexpr std::int32_t TimerLimitSeconds = 60 * 60;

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
    // "flip 3" is offered once "3 deck" is chosen, and greyed again when another flip size is.
    static constexpr int GuardedFlipSize = 3;
    static constexpr int DecksOfferingGuardedFlip = 3;
    // What the timer's label says while a shoe is to be timed from the next flip.
    static constexpr char TimerArmedText[] = "Timer on";

    void createControls();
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
    // The controls as designed: the figures' panel (Panel2) with Label1 to Label5, the buttons'
    // panel (Panel1) with btnShuffle and btnFlip, in the scrolled client area, and the menus.
    TrainerForm m_form;
    CardTable *m_table = nullptr;  // the cards of the last flip, drawn from the card strip
    SwitchTimer *Timer1 = nullptr; // one tick a second while a timed shoe runs
    SpokenChanges *m_spoken = nullptr;
    // Label5's text in the form, said again whenever the timer is switched off.
    QString m_timerOffText;

    std::array<QAction *, CountingDrill::MaxDecks> mnudeck{};    // decks in the shoe, one checked
    std::array<QAction *, CountingDrill::MaxFlipSize> mnuflip{}; // cards a flip, one checked

    bool m_shown = false;
    std::int32_t Seconds = 0; // of the shoe being timed
    CountingDrill m_drill;
};
