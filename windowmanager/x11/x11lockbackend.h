#pragma once

#include "maximizelockbackend.h"

#include <QSize>

class X11WindowManager;

// The lock's backend on X11 (Qt's xcb plugin), which speaks to the window manager itself
// (X11WindowManager): mutter, xfwm4 and metacity read the "no maximise" of the window's Motif
// hints as a refusal of a start maximised too, and mutter lays such a start out late or gives
// the window back a title bar short. For the start the hints offer maximising until the window
// leaves that state, the start lasts until the window manager has laid the window out, and the
// window is given back the size it was shown at. After the start, a window maximised in one
// direction only, which keeps Qt's normal state, is undone in the window manager's own states.
class X11LockBackend : public MaximizeLockBackend
{
    Q_OBJECT

public:
    // Whether Qt runs on X11.
    static bool applies();

    X11LockBackend(QWidget *window, QObject *lock);

    void startAsked() override;
    void windowChanged(const QEvent *event, bool starting) override;
    bool startMayEnd() const override { return m_phase == Phase::Seen; }
    void endStart() override;

private:
    // Where the start maximised stands, seen through in three steps.
    enum class Phase {
        // Shown maximised; the window manager has not yet laid it out maximised.
        Asked,
        // Laid out maximised (larger than first shown), but not yet while active.
        LaidOut,
        // Active and laid out maximised: leaving the maximised state ends the start.
        Seen,
        // No start maximised, or it is over.
        Over,
    };

    // Asks again for the start maximised the window manager has not laid out.
    void keepStartMaximized();
    void statesChanged();

    QWidget *m_window;
    // A child of the backend.
    X11WindowManager *m_windowManager;
    Phase m_phase = Phase::Over;
    // The size the window was shown at.
    QSize m_firstSize;
};
