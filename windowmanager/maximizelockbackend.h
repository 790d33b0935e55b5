#pragma once

#include <QObject>

class QEvent;
class QWidget;

// What the lock against maximising (MaximizeLock) does on one windowing system besides its own
// rules, where that system starts a window maximised or gives its size back its own way. Each
// build chooses among its platform's backends (in the platform's folder) by the plugin Qt runs
// on; the lock tells the one chosen what it sees.
class MaximizeLockBackend : public QObject
{
    Q_OBJECT

public:
    // The backend for Qt's platform plugin, a child of the lock, or none where the lock's rules
    // are all it takes.
    static MaximizeLockBackend *create(QWidget *window, QObject *lock);

    // The show command is about to show the window maximised.
    virtual void startAsked() {}
    // The window's state, size or activation changed, during the start maximised or after it.
    virtual void windowChanged(const QEvent *, bool /*starting*/) {}
    // Whether the window, out of the maximised state, may end its start now.
    virtual bool startMayEnd() const { return true; }
    // The lock ends the start: from now on it undoes every maximise and fullscreen.
    virtual void endStart() {}

protected:
    explicit MaximizeLockBackend(QObject *lock) : QObject(lock) {}
};
