#include "hideablelabel.h"

#include <QAccessibleWidget>

namespace {

// Static text named after the label, as Qt's own label interface names a plain-text label.
class HideableLabelAccessible : public QAccessibleWidget
{
public:
    explicit HideableLabelAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? static_cast<const QLabel *>(widget())->text() : name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = false; // hidden, it has no size: QAccessibleWidget::rect()
        return s;
    }
};

} // namespace

QAccessibleInterface *HideableLabel::accessibleInterface(const QString &, QObject *object)
{
    auto *label = qobject_cast<HideableLabel *>(object);
    return label ? new HideableLabelAccessible(label) : nullptr;
}
