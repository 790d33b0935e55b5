#pragma once

#include "maximizelockbackend.h"

#include <QSize>

// The lock's backend on Wayland, for Qt 6.11's Wayland plugin: with fullscreen undone it gives
// the window back its size before as its size with the title bar of its own frame, and the
// controls lose a title bar's height. The window is put back to its normal size once after each
// refused state, so that a compositor that sizes the window itself (sway tiles it) is not
// fought; where the size comes back right, only such a compositor is asked, and once.
class WaylandLockBackend : public MaximizeLockBackend
{
    Q_OBJECT

public:
    // Whether Qt runs on Wayland.
    static bool applies();

    WaylandLockBackend(QWidget *window, QObject *lock);

    void windowChanged(const QEvent *event, bool starting) override;

private:
    QWidget *m_window;
    // A refused state is being undone, and the window's normal size not yet seen since.
    bool m_restoring = false;
    // The window's size in the normal state.
    QSize m_normalSize;
};
