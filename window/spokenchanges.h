#pragma once

#include <QObject>

class QPushButton;
class QString;
class QWidget;

// What the window says to a screen reader, and when: each change once. The words are kept as
// the description of both buttons, for where-am-I and for the focus arriving at either; they
// are announced unless the screen reader reads them with a button already.
class SpokenChanges : public QObject
{
    Q_OBJECT

public:
    SpokenChanges(QWidget *window, QPushButton *shuffle, QPushButton *flip);

    void say(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPushButton *m_shuffle;
    QPushButton *m_flip;
    // The button the program or the menu bar has just given the focus, until the event that
    // moved it is done.
    const QWidget *m_focusArrival = nullptr;
};
