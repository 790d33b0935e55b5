#include "startupenvironment.h"

#include "x11display.h"

#include <QFile>
#include <QSize>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the file system says of a path, or nothing when it names nothing there.
std::optional<struct stat> fileStatus(const QString &path)
{
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// libdbus's own choice when the session bus's address is not given: the user's bus socket in
// the runtime folder, when there is one.
bool hasUserBus(const QString &runtimeFolder)
{
    if (runtimeFolder.isEmpty())
        return false;
    const auto status = fileStatus(runtimeFolder + QLatin1String("/bus"));
    return status && S_ISSOCK(status->st_mode) && status->st_uid == ::geteuid();
}

} // namespace

StartupEnvironment::StartupEnvironment(const CommandLine &commandLine, const Variables &environment)
    : m_environment(environment)
{
    // The X toolkit's "-display NAME" names the display as DISPLAY does.
    if (commandLine.display)
        m_environment.insert(QStringLiteral("DISPLAY"), *commandLine.display);
    checkScaleFactor();
    keepOffTheSessionBusAutolaunch();
    keepQtFromMakingARuntimeFolder();
}

QStringList StartupEnvironment::prepare(const CommandLine &commandLine, QSize clientSize)
{
    // Read one by one: Qt's copy of the whole environment would cost start-up more memory than
    // the few variables judged here.
    Variables given;
    for (const char *name : Judged) {
        if (qEnvironmentVariableIsSet(name))
            given.insert(QLatin1String(name), qEnvironmentVariable(name));
    }
    StartupEnvironment startup(commandLine, given);
    // Only a scale the user set can be too large; a normal start does not ask the display.
    const Variables &judged = startup.m_environment;
    const QString platform = judged.value(QStringLiteral("QT_QPA_PLATFORM"));
    if ((judged.contains(QStringLiteral("QT_SCALE_FACTOR")) ||
         judged.contains(QStringLiteral("QT_FONT_DPI"))) &&
        X11Display::isChosen(platform))
        startup.fitScaleToScreen(clientSize,
                                 X11Display::screenSize(judged.value(QStringLiteral("DISPLAY"))));
    for (const char *name : Judged) {
        const QString key = QLatin1String(name);
        if (!judged.contains(key))
            qunsetenv(name);
        else if (!given.contains(key) || given.value(key) != judged.value(key))
            qputenv(name, judged.value(key).toLocal8Bit());
    }
    return startup.m_notices;
}

void StartupEnvironment::checkScaleFactor()
{
    // At a scale of zero Qt never shows the window, and waits for ever for it to be exposed.
    const QString name = QStringLiteral("QT_SCALE_FACTOR");
    const QString value = m_environment.value(name);
    if (value.isEmpty())
        return;
    bool ok = false;
    const double factor = value.toDouble(&ok);
    if (ok && std::isfinite(factor) && factor > 0)
        return;
    m_environment.remove(name);
    m_notices
        << QStringLiteral("%1=%2 is ignored: a scale factor is a positive number").arg(name, value);
}

void StartupEnvironment::fitScaleToScreen(QSize clientSize, QSize screenPixels)
{
    if (screenPixels.isEmpty())
        return;
    const QString scaleName = QStringLiteral("QT_SCALE_FACTOR");
    const QString dpiName = QStringLiteral("QT_FONT_DPI");
    const double scale = m_environment.value(scaleName, QStringLiteral("1")).toDouble();
    const double fontDpi = m_environment.value(dpiName).toDouble();
    // Qt scales the whole window with the font resolution, not the text alone.
    const double dpiScale = fontDpi > 0 ? fontDpi / 96.0 : 1.0;
    const double fit = std::min(double(screenPixels.width()) / clientSize.width(),
                                double(screenPixels.height()) / clientSize.height());
    if (scale * dpiScale <= fit)
        return;
    // Two decimals, rounded down, so that the window still fits.
    const double fitting = std::floor(fit / dpiScale * 100.0) / 100.0;
    m_environment.insert(scaleName, QString::number(fitting));
    const QString setting = m_environment.contains(dpiName) && dpiScale > fit
                                ? QStringLiteral("%1=%2").arg(dpiName, m_environment.value(dpiName))
                                : QStringLiteral("%1=%2").arg(scaleName).arg(scale);
    m_notices << QStringLiteral("%1 would make the window larger than the %2x%3 screen; "
                                "%4=%5 is used")
                     .arg(setting)
                     .arg(screenPixels.width())
                     .arg(screenPixels.height())
                     .arg(scaleName, QString::number(fitting));
}

void StartupEnvironment::keepOffTheSessionBusAutolaunch()
{
    // With no session bus given, libdbus starts one for the X display ("autolaunch"): a bus
    // daemon that outlives the program and files in the home and runtime folders. An address
    // of a kind libdbus does not know fails at once instead, and the program goes on without
    // the desktop's bus, as it would with none running.
    const QString name = QStringLiteral("DBUS_SESSION_BUS_ADDRESS");
    if (m_environment.value(name).isEmpty() &&
        !hasUserBus(m_environment.value(QStringLiteral("XDG_RUNTIME_DIR"))))
        m_environment.insert(name, QStringLiteral("disabled:"));
}

void StartupEnvironment::keepQtFromMakingARuntimeFolder()
{
    // Qt looks into the runtime folder as it starts. When the one named is not there (or none
    // is named) it creates it, or else TMPDIR/runtime-USER. With neither to be had (TMPDIR
    // names something that is not a folder) its creation fails and nothing is left behind; the
    // program makes no temporary files.
    const QString name = QStringLiteral("XDG_RUNTIME_DIR");
    const auto status = fileStatus(m_environment.value(name));
    if (status && S_ISDIR(status->st_mode))
        return;
    m_environment.remove(name);
    m_environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/dev/null"));
}
