#pragma once

#include <QFrame>

class QAccessibleInterface;

// A panel with a lowered outer and a raised inner one-pixel bevel, and no caption.
class BevelPanel : public QFrame
{
    Q_OBJECT

public:
    explicit BevelPanel(QWidget *parent = nullptr);

    // Qt's accessibility factory for this class (QAccessible::installFactory): a group within the
    // window. Qt exposes a plain frame with the role of a window, and a screen reader's review of
    // the window then stops at the panel that holds the focus.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);

protected:
    void paintEvent(QPaintEvent *event) override;
};
