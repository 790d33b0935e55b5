#pragma once

#include <QAbstractNativeEventFilter>
#include <QFlags>
#include <QObject>

#include <cstdint>
#include <vector>

class QWidget;

// The X11 window manager as one window speaks to it: the states it has given the window
// (EWMH's _NET_WM_STATE), whether it has mapped the window (ICCCM's WM_STATE), the requests a
// pager makes about the window, and the functions the window's Motif hints offer. Used only
// where the program's display is an X server (isRunning()).
//
// mutter and metacity publish a change of the Motif maximise function in their allowed actions
// and title bar only together with a change of another function: taking maximising back takes
// minimising away with it until the window manager has published its allowed actions, or for a
// second where none are published then (xfwm4). Elsewhere that is one more write of the hints
// while the window is being restored, and minimising is back as soon as the window manager has
// read them.
class X11WindowManager : public QObject, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The window manager's states of the window that the lock watches.
    enum class State : std::uint8_t {
        MaximizedVertically = 1,
        MaximizedHorizontally = 2,
        Fullscreen = 4,
    };
    Q_DECLARE_FLAGS(States, State)

    // Whether the program runs on an X server.
    static bool isRunning();

    X11WindowManager(QWidget *window, QObject *parent);
    ~X11WindowManager() override;

    // The window manager has mapped the window: it is shown, not iconic nor withdrawn.
    bool hasMapped() const;
    // The watched states the window manager has given the window now.
    States states() const;
    // Asks the window manager, as a pager asks, for the window maximised in both directions.
    void askMaximized();
    // Asks the window manager, as a pager asks, to drop these states.
    void dropStates(States states);
    // Offers the window manager maximising in the window's Motif hints, or takes it back.
    void offerMaximize(bool offered);

signals:
    // The window manager changed the window's states (any of them, watched or not).
    void statesChanged();
    // The window manager mapped the window, made it iconic or withdrew it.
    void mappingChanged();

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override;
    // The atoms, or the numbers, of one of the window's properties.
    std::vector<std::uint32_t> property(std::uint32_t name, std::uint32_t type) const;
    void askAboutState(std::uint32_t action, std::uint32_t first, std::uint32_t second);
    void returnMinimize();
    // Sets or clears function bits of the window's Motif hints, clearing others besides.
    void writeFunctions(std::uint32_t functions, bool allowed, std::uint32_t removedForNow = 0);

    // The atoms of the names the window manager is spoken to in, asked for once.
    struct Atoms
    {
        std::uint32_t state = 0;
        std::uint32_t maximizedVertically = 0;
        std::uint32_t maximizedHorizontally = 0;
        std::uint32_t fullscreen = 0;
        std::uint32_t mapState = 0;
        std::uint32_t motifHints = 0;
        std::uint32_t allowedActions = 0;
    };

    QWidget *m_window;
    Atoms m_atoms;
    // The Motif hints offer maximising.
    bool m_maximizeOffered = false;
    // Minimising is away from the hints while taking maximising back is being published.
    bool m_minimizeAway = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(X11WindowManager::States)
