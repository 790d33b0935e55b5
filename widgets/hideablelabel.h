#pragma once

#include <QLabel>

class QAccessibleInterface;

// A label that is hidden and shown again, such as the running count the user keeps in their
// head. Hidden, a screen reader finds it neither showing nor visible, and nameless: the text it
// keeps for when it is shown again is read by nobody, also when it changes while hidden.
class HideableLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Qt's accessibility factory for this class (QAccessible::installFactory): static text,
    // hidden from every reader while the label is hidden, and read again once shown.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);
};
