#pragma once

#include <QLabel>

class QAccessibleInterface;

// A label that is hidden and shown again, which a screen reader finds again once it is shown.
// Qt tells AT-SPI of a hidden or shown widget through the "showing" state alone, while a screen
// reader keeps the "visible" state it last read: Orca's flat review skipped the count for good
// once it had been hidden. This label never reports itself invisible; hidden, it has no size,
// which is how a screen reader's review knows to skip it.
class HideableLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Qt's accessibility factory for this class (QAccessible::installFactory): static text that
    // a review finds again once the label is shown.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);
};
