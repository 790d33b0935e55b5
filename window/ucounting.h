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

    void FormShow();
    void FormClose();
    void btnShuffleClick();
    void btnFlipClick();
    void mnudeckClick(int decks);
    void mnuflipClick(int flipSize);
    void mnuCountClick();
    void mnuTimerClick();
    void mnuHomeClick();
    void Exit1Click();
    void Timer1Timer();

signals:
    // "About..." was chosen: the About box is shown modally before this returns.
    void aboutRequested();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenus();
    void createConnections();
    void disableFlip();
    // Keeps what changed on both buttons for where-am-I and focus arrival, and speaks it unless
    // the focus has just been moved to one of them, whose arrival the screen reader reads, or
    // (from Qt 6.8) is on one of them, whose new description the screen reader reads.
    void say(const QString &text);
    // Names the table after the pictures it shows.
    void nameTable();
    std::optional<std::int32_t> shownCount() const;

    void showCount(std::int32_t runningCount) override;
    void showFace(std::int32_t cardIndex, std::int32_t slot) override;
    void blankSlot(std::int32_t slot) override;

    std::unique_ptr<RandomSource> m_random;
    QWidget *m_client = nullptr;

    BevelPanel *Panel2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    BevelPanel *Panel1 = nullptr;
    QPushButton *btnShuffle = nullptr;
    QPushButton *btnFlip = nullptr;
    CardTable *m_table = nullptr; // draws from the card strip, ImageList1
    SwitchTimer *Timer1 = nullptr;

    QAction *Exit1 = nullptr;
    std::array<QAction *, CountingDrill::MaxDecks> mnudeck{};
    std::array<QAction *, CountingDrill::MaxFlipSize> mnuflip{};
    QAction *mnuTimer = nullptr;
    QAction *mnuCount = nullptr;
    QAction *mnuHome = nullptr;

    // The button the program or the menu bar has just given the focus, until the event that
    // moved it is done.
    const QWidget *m_focusArrival = nullptr;
    bool m_shown = false;
    std::int32_t Seconds = 0;
    CountingDrill m_drill;
};
