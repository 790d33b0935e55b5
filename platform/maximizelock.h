#pragma once

#include "showcommand.h"

#include <QObject>

class QWidget;

// Keeps a sizeable window from being maximised: no maximise button, and a window manager that
// maximises it anyway (title double-click, its own menu) is undone. Only the show command may
// start the window maximised; once it leaves that state it cannot be maximised again.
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
    bool m_maximizedByShowCommand = false;
};
