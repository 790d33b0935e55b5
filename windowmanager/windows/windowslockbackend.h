#pragma once

#include "maximizelockbackend.h"

// The lock's backend on Windows: a window minimised from its start maximised comes back
// maximised, so only a restore to the normal state ends the start. Taking away the maximise box
// is enough for Windows itself to grey the system menu's Maximize and ignore a double-click on
// the title bar; a maximise that comes all the same (another program's ShowWindow; under wine,
// the X window manager's request, which wine passes on) the lock undoes.
class WindowsLockBackend : public MaximizeLockBackend
{
    Q_OBJECT

public:
    WindowsLockBackend(QWidget *window, QObject *lock);

    bool startMayEnd() const override;

private:
    QWidget *m_window;
};
