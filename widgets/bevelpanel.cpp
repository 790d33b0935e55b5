/*
 * A framed panel that takes no focus and paints its own bevel, so the frame style set on the
 * QFrame is not drawn. The role it reports is read when Qt asks for its accessible interface.
 */
#include "bevelpanel.h"

#include <QAccessibleWidget>
#include <QPainter>

BevelPanel::BevelPanel(QWidget *parent) : QFrame(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

QAccessibleInterface *BevelPanel::accessibleInterface(const QString &, QObject *object)
{
    auto *panel = qobject_cast<BevelPanel *>(object);
    // Null for another class of object lets Qt go on to its next factory.
    return panel ? new QAccessibleWidget(panel, panel->m_accessibleRole) : nullptr;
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
        // Drawn last, so this colour takes the top right and bottom left corners.
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(rect(), shadow, light);                        // lowered outer
    bevel(rect().adjusted(1, 1, -1, -1), light, shadow); // raised inner
}
