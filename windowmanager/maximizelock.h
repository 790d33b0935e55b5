#pragma once

#include "showcommand.h"

#include <QObject>

class MaximizeLockBackend;
class QWidget;

// Keeps a sizeable window from being maximised or made fullscreen: no maximise button, and a
// maximise or fullscreen that comes all the same (a title double-click, the desktop's own menu
// or keys, another program's request) is undone at once. Only the show command may start the
// window maximised; once it leaves that state it cannot be maximised again. What one windowing
// system needs besides, its backend does (MaximizeLockBackend), made where it applies.
class MaximizeLock : public QObject
{
    Q_OBJECT

public:
    // The states the lock undoes once the start is over.
    static constexpr Qt::WindowStates Refused{Qt::WindowMaximized | Qt::WindowFullScreen};

    explicit MaximizeLock(QWidget *window);

    // Shows the window the first time, as the show command says.
    void show(ShowCommand command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    // The backend of the platform Qt runs on, a child of the lock; none where these rules are
    // all it takes.
    MaximizeLockBackend *m_backend = nullptr;
    // Shown maximised by the show command, and the start not over yet.
    bool m_starting = false;
};
