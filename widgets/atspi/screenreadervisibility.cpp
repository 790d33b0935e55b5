#include "screenreadervisibility.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

namespace {

// Where Qt's AT-SPI bridge keeps its objects, and the name of its connection to the
// accessibility bus: the same from Qt 5 to 6.11.
constexpr auto ObjectPathPrefix = "/org/a11y/atspi/accessible/";
constexpr auto ConnectionName = "a11y";

// An AT-SPI object reference, (so): a bus name and an object's path.
QVariant reference(const QDBusConnection &bus, const QString &path)
{
    QDBusArgument argument;
    argument.beginStructure();
    argument << bus.baseService() << QDBusObjectPath(path);
    argument.endStructure();
    return QVariant::fromValue(argument);
}

} // namespace

void tellScreenReaderOfVisibility(QWidget *widget)
{
    if (!QAccessible::isActive())
        return;
    // The name goes and comes with the widget: Qt's name-change event has the screen reader
    // read it afresh.
    QAccessibleEvent nameChanged(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);

    const QDBusConnection bus{QLatin1String(ConnectionName)};
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    if (!bus.isConnected() || !accessible)
        return;
    const QString path =
        QLatin1String(ObjectPathPrefix) + QString::number(QAccessible::uniqueId(accessible));
    // The event as Qt's bridge sends "showing": state, value, detail, data, application.
    QDBusMessage stateChanged = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    stateChanged << QStringLiteral("visible") << int(widget->isVisible()) << 0
                 << QVariant::fromValue(QDBusVariant(0))
                 << reference(bus, QLatin1String(ObjectPathPrefix) + QLatin1String("root"));
    bus.send(stateChanged);
}
