#pragma once

#include "showcommand.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSize>

#include <cstdint>

class QWidget;
struct xcb_connection_t;

// Keeps a sizeable window from being maximised or made fullscreen: no maximise button, and a
// window manager or compositor that does it anyway (title double-click, its own menu or keys,
// maximising in one direction only) is undone at once. Only the show command may start the
// window maximised; once it leaves that state it cannot be maximised again.
//
// mutter, xfwm4 and metacity read the "no maximise" of the window's Motif hints as a refusal of
// any maximising, a start maximised too: for that start the hint is lifted while the window is
// maximised, and put back as it leaves that state. mutter and metacity republish a change of
// that hint only together with another, so minimising is taken away with it for a moment; xfwm4
// refuses maximising at once but republishes its allowed actions only at the window's next
// change of state.
class MaximizeLock : public QObject, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit MaximizeLock(QWidget *window);
    ~MaximizeLock() override;

    // Shows the window the first time, as the show command says.
    void show(ShowCommand command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // On X11 a window maximised in one direction only keeps Qt's normal state; the window
    // manager's own state property tells it.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override;
    void undoX11States();
    // Offers the X11 window manager maximising in the window's Motif hints, or takes it back.
    void offerX11Maximize(bool offered);
    void returnX11Minimize();
    // Sets or clears function bits of the window's Motif hints, clearing others besides.
    void writeX11Functions(std::uint32_t functions, bool allowed, std::uint32_t removedForNow = 0);
    // Away from X11: puts the window back to its size before a refused state Qt restored wrong.
    void keepNormalSize(const QEvent *event);

    // The X11 atoms the lock reads and writes.
    struct Atoms
    {
        // The window manager's state of the window, and the states in it that are refused.
        std::uint32_t state = 0;
        std::uint32_t maximizedVertically = 0;
        std::uint32_t maximizedHorizontally = 0;
        std::uint32_t fullscreen = 0;
        // The window's Motif hints, and the window manager's list of the actions it allows.
        std::uint32_t motifHints = 0;
        std::uint32_t allowedActions = 0;

        // Asks the X server for them all in one round trip.
        static Atoms interned(xcb_connection_t *connection);
    };

    QWidget *m_window;
    bool m_maximizedByShowCommand = false;
    // The size the window was first shown at, and whether the start maximised has been seen
    // through.
    QSize m_firstSize;
    bool m_shownMaximized = false;
    // The Motif hints offer maximising, for the start maximised only.
    bool m_maximizeOffered = false;
    // Minimising is away from the hints while the maximising function is taken back.
    bool m_minimizeAway = false;
    // Asked for once, on X11.
    Atoms m_atoms;
    // Away from X11: the window's size in the normal state, and whether a refused state is
    // being undone and the size not yet seen since.
    QSize m_normalSize;
    bool m_restoringSize = false;
};
