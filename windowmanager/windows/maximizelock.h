#pragma once

#include "showcommand.h"

#include <QObject>

class QWidget;

// Keeps a sizeable window from being maximised or made fullscreen: no maximise box, so that the
// system menu's Maximize is unavailable and a double-click on the title bar does nothing, and a
// maximise that comes all the same (another program's ShowWindow; under wine, the X window
// manager's request, which wine passes on) is undone at once. Only the show command may start
// the window maximised; once it leaves that state it cannot be maximised again.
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
    QWidget *m_window;
    // Shown maximised by the show command, and not restored since.
    bool m_starting = false;
};
