#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QWidget;

// Alt pressed and released alone gives the menu bar the keyboard (Qt's Alt navigation). A
// Wayland compositor that takes a combination such as Alt+F10 hands the window only the Alt
// press and release, and the other key's release without its press (mutter and KWin): the menu
// bar would then keep the keyboard, and Enter would no longer press the focused button. When
// the desktop has taken the combination (the window's state changed while Alt was down, or a
// key is released that was never pressed), the keyboard goes back where it was, as Escape would
// take it there. Where the window gets every key of a combination, or the desktop takes none,
// neither sign comes and Alt behaves as Qt makes it.
class AltTapGuard : public QObject
{
    Q_OBJECT

public:
    explicit AltTapGuard(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keyPressed(const QKeyEvent *key);
    void keyReleased(const QKeyEvent *key);
    void giveBackTheKeyboard();

    QWidget *m_window;
    // Since Alt went down: the widget that had the focus, the other keys pressed, and whether
    // the desktop acted on the combination.
    QPointer<QWidget> m_focusBefore;
    QSet<int> m_pressed;
    bool m_altDown = false;
    bool m_taken = false;
    // Alt has been released and the menu bar may hold the keyboard from it.
    bool m_tapped = false;
};
