#include "hideablelabel.h"

#include <QAccessibleWidget>

namespace {

// Static text named after the label, as Qt's own label interface names a plain-text label,
// except while the label is hidden; hidden, it is invisible (QAccessibleWidget::state()).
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
        if (widget()->isHidden())
            return QString();
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? static_cast<const QLabel *>(widget())->text() : name;
    }
};

} // namespace

QAccessibleInterface *HideableLabel::accessibleInterface(const QString &, QObject *object)
{
    auto *label = qobject_cast<HideableLabel *>(object);
    return label ? new HideableLabelAccessible(label) : nullptr;
}
