// The desktop settings portal of a GNOME session, as far as a Qt program's title bar reads it:
// GNOME's button layout, for the end-to-end tests that run the program as a GNOME session does
// (XDG_CURRENT_DESKTOP=GNOME), where Qt's Wayland plugin (from Qt 6.8) draws Adwaita's title bar
// with the buttons that layout names, and none without it.
//
// Usage: vantrel-settingsportal BUTTON-LAYOUT
// BUTTON-LAYOUT is in GNOME's form, e.g. "appmenu:minimize,maximize,close". Owns
// org.freedesktop.portal.Desktop on the session bus, as xdg-desktop-portal does, and answers
// org.freedesktop.portal.Settings' ReadAll and ReadOne for that setting (its namespace
// org.gnome.desktop.wm.preferences, its key button-layout); prints "ready" once it does, and
// runs until it is ended.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <utility>

namespace {

using Settings = QMap<QString, QVariantMap>;

const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Preferences = QStringLiteral("org.gnome.desktop.wm.preferences");
const QString Layout = QStringLiteral("button-layout");

// A namespace the caller asked for: a name, or a prefix ending in '*'.
bool asked(const QStringList &namespaces, const QString &name)
{
    if (namespaces.isEmpty())
        return true;
    for (const QString &pattern : namespaces) {
        if (pattern == name || (pattern.endsWith(u'*') && name.startsWith(pattern.chopped(1))))
            return true;
    }
    return false;
}

class SettingsPortal : public QDBusVirtualObject
{
public:
    explicit SettingsPortal(QString layout) : m_layout(std::move(layout)) {}

    QString introspect(const QString &) const override
    {
        return QStringLiteral(R"(<interface name="org.freedesktop.portal.Settings">
  <method name="ReadAll"><arg type="as" direction="in"/><arg type="a{sa{sv}}" direction="out"/></method>
  <method name="ReadOne"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <property name="version" type="u" access="read"/>
</interface>)");
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != Interface)
            return false;
        const QVariantList arguments = message.arguments();
        if (message.member() == u"ReadAll" && arguments.size() == 1) {
            Settings settings;
            if (asked(arguments.front().toStringList(), Preferences))
                settings[Preferences] = {{Layout, m_layout}};
            return connection.send(message.createReply(QVariant::fromValue(settings)));
        }
        if (message.member() == u"ReadOne" && arguments.size() == 2 &&
            arguments[0].toString() == Preferences && arguments[1].toString() == Layout)
            return connection.send(
                message.createReply(QVariant::fromValue(QDBusVariant(m_layout))));
        return connection.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                     QStringLiteral("only GNOME's button layout is kept here")));
    }

private:
    QString m_layout;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: vantrel-settingsportal BUTTON-LAYOUT\n");
        return 2;
    }
    qDBusRegisterMetaType<Settings>();
    SettingsPortal portal(arguments[1]);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "vantrel-settingsportal: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
