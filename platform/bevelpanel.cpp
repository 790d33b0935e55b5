#include "bevelpanel.h"

#include "accessiblerole.h"

#include <QPainter>

BevelPanel::BevelPanel(QWidget *parent) : QFrame(parent)
{
    // Qt exposes a plain frame with the role of a window, and a screen reader's review of the
    // window then stops at the panel that holds the focus. A panel is a group within the window.
    QAccessible::installFactory(accessibleWithRole<BevelPanel, QAccessible::Grouping>);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const auto bevel = [&painter](QRect r, const QColor &topLeft, const QColor &bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(rect(), shadow, light);                        // lowered outer
    bevel(rect().adjusted(1, 1, -1, -1), light, shadow); // raised inner
}
