#include "maximizelockbackend.h"

#include "windowslockbackend.h"

MaximizeLockBackend *MaximizeLockBackend::create(QWidget *window, QObject *lock)
{
    // On every platform plugin of Qt for Windows, its headless one too.
    return new WindowsLockBackend(window, lock);
}
