#pragma once

#include "showcommand.h"

#include <QObject>
#include <QSize>

class QWidget;
class X11WindowManager;

// Keeps a sizeable window from being maximised or made fullscreen: no maximise button, and a
// window manager or compositor that does it anyway (title double-click, its own menu or keys,
// maximising in one direction only) is undone at once. Only the show command may start the
// window maximised; once it leaves that state it cannot be maximised again.
//
// On X11 the window manager's own states are read and asked of it (X11WindowManager): a window
// maximised in one direction only keeps Qt's normal state. mutter, xfwm4 and metacity read the
// "no maximise" of the window's Motif hints as a refusal of any maximising, a start maximised
// too: for that start the hints offer it while the window is maximised, and take it back as the
// window leaves that state.
class MaximizeLock : public QObject
{
    Q_OBJECT

public:
    explicit MaximizeLock(QWidget *window);

    // Shows the window the first time, as the show command says.
    void show(ShowCommand command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where the lock stands: a start maximised by the show command, seen through in three
    // steps, then every maximise and fullscreen undone.
    enum class Phase {
        // Shown maximised; the window manager has not yet laid it out maximised.
        StartAsked,
        // Laid out maximised (larger than first shown), but not yet while active.
        StartLaidOut,
        // Active and laid out maximised: leaving the maximised state ends the start.
        StartSeen,
        // Every maximise and fullscreen is undone.
        Locked,
        // Away from X11: a refused state is being undone, and the window's normal size not yet
        // seen since.
        Restoring,
    };

    bool starting() const { return m_phase < Phase::Locked; }
    void endStart();
    // On X11: asks again for the start maximised the window manager has not laid out.
    void keepX11StartMaximized();
    void x11StatesChanged();
    // Away from X11: puts the window back to its size before a refused state Qt restored wrong.
    void keepNormalSize(const QEvent *event);

    QWidget *m_window;
    // Only on X11; a child of the lock.
    X11WindowManager *m_x11 = nullptr;
    Phase m_phase = Phase::Locked;
    // The size the window was first shown at.
    QSize m_firstSize;
    // Away from X11: the window's size in the normal state.
    QSize m_normalSize;
};
