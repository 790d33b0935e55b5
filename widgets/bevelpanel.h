#pragma once

#include <QAccessible>
#include <QFrame>

// A panel with a lowered outer and a raised inner one-pixel bevel, and no caption.
class BevelPanel : public QFrame
{
    Q_OBJECT

public:
    explicit BevelPanel(QWidget *parent = nullptr);

    // Qt's accessibility factory for this class (QAccessible::installFactory): a group within the
    // window, or the role set below. Qt exposes a plain frame with the role of a window, and a
    // screen reader's review of the window then stops at the panel that holds the focus.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);
    void setAccessibleRole(QAccessible::Role role) { m_accessibleRole = role; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QAccessible::Role m_accessibleRole = QAccessible::Grouping;
};
