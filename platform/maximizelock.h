#pragma once

#include "showcommand.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <array>
#include <cstdint>

class QWidget;

// Keeps a sizeable window from being maximised or made fullscreen: no maximise button, and a
// window manager or compositor that does it anyway (title double-click, its own menu or keys,
// maximising in one direction only) is undone at once. Only the show command may start the
// window maximised; once it leaves that state it cannot be maximised again.
class MaximizeLock : public QObject, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit MaximizeLock(QWidget *window);
    ~MaximizeLock() override;

    // Shows the window the first time, as the show command says.
    void show(ShowCommand command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // On X11 a window maximised in one direction only keeps Qt's normal state; the window
    // manager's own state property tells it.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override;
    void undoX11States();

    QWidget *m_window;
    bool m_maximizedByShowCommand = false;
    // The X11 atoms of the window manager's state and of the states refused, asked for once.
    std::array<std::uint32_t, 4> m_atoms{};
};
