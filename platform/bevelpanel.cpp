#include "bevelpanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// Qt exposes a plain frame with the role of a window, and a screen reader's review of the window
// then stops at the panel that holds the focus. A panel is a group within the window.
QAccessibleInterface *panelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(BevelPanel::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

BevelPanel::BevelPanel(QWidget *parent) : QFrame(parent)
{
    QAccessible::installFactory(panelAccessible);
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
