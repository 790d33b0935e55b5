#include "maximizelockbackend.h"

#include "waylandlockbackend.h"
#include "x11lockbackend.h"

MaximizeLockBackend *MaximizeLockBackend::create(QWidget *window, QObject *lock)
{
    // Linux's windowing systems, as Qt's platform plugin chose one; on its headless platform
    // Qt's own window states are all there is.
    if (X11LockBackend::applies())
        return new X11LockBackend(window, lock);
    if (WaylandLockBackend::applies())
        return new WaylandLockBackend(window, lock);
    return nullptr;
}
