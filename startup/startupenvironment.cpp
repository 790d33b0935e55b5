#include "startupenvironment.h"

#include <QByteArray>
#include <QFile>
#include <QSize>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

void writeLine(const QString &line)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.toLocal8Bit().constData());
}

// What the platform that could not start lacks, from the environment it was started in.
QString whatIsMissing()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return QStringLiteral(
                   "the windowing system \"%1\" named by QT_QPA_PLATFORM cannot be started")
            .arg(platform);
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no X display to open: DISPLAY is not set");
    return QStringLiteral("cannot open the X display \"%1\"").arg(display);
}

// A message of Qt's, kept with its context until it can be passed on.
struct HeldMessage
{
    QtMsgType type = QtDebugMsg;
    QByteArray file;
    int line = 0;
    QByteArray function;
    QByteArray category;
    QString text;
};

// What Qt said while its platform started. Qt's message handler is a plain function, so what it
// collects can only live here, for the short time between prepare() and platformStarted().
struct StartupMessages
{
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

StartupMessages &startupMessages()
{
    static StartupMessages messages;
    return messages;
}

// Qt's word that it has no runtime folder to use, which is what keepQtFromMakingARuntimeFolder
// sets out to do.
bool isAboutTheRuntimeFolderSetAside(const QString &text)
{
    return text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
           text.startsWith(QLatin1String("QStandardPaths: error creating runtime directory"));
}

// Qt explains a platform it cannot start in several lines and then aborts, leaving a core dump
// where they are enabled: that start ends with one line of ours instead. Every other message is
// held until the platform has started, then passed on as Qt would have written it.
void startupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        writeLine(whatIsMissing());
        std::_Exit(1);
    }
    if (!isAboutTheRuntimeFolderSetAside(text))
        startupMessages().held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
}

const char *orNull(const QByteArray &bytes)
{
    return bytes.isNull() ? nullptr : bytes.constData();
}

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

// The size in pixels of the X display's first screen, or an empty size when it cannot be asked.
QSize x11ScreenSize(const QString &display)
{
    xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    QSize size;
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (screen)
            size = QSize(screen->width_in_pixels, screen->height_in_pixels);
    }
    xcb_disconnect(connection);
    return size;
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

void StartupEnvironment::prepare(const CommandLine &commandLine, QSize clientSize)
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
        (platform.isEmpty() || platform.startsWith(QLatin1String("xcb"))))
        startup.fitScaleToScreen(clientSize,
                                 x11ScreenSize(judged.value(QStringLiteral("DISPLAY"))));
    for (const char *name : Judged) {
        const QString key = QLatin1String(name);
        if (!judged.contains(key))
            qunsetenv(name);
        else if (!given.contains(key) || given.value(key) != judged.value(key))
            qputenv(name, judged.value(key).toLocal8Bit());
    }
    for (const QString &notice : startup.m_notices)
        writeLine(notice);
    startupMessages().previous = qInstallMessageHandler(startupMessage);
}

void StartupEnvironment::platformStarted()
{
    StartupMessages &messages = startupMessages();
    qInstallMessageHandler(messages.previous);
    for (const HeldMessage &message : std::exchange(messages.held, {})) {
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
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
    // The window whole, with a desktop's usual frame and title bar and the window's menu bar
    // around the client area, in pixels at scale 1.
    const QSize window = clientSize + QSize(8, 46);
    if (screenPixels.isEmpty())
        return;
    const QString scaleName = QStringLiteral("QT_SCALE_FACTOR");
    const QString dpiName = QStringLiteral("QT_FONT_DPI");
    const double scale = m_environment.value(scaleName, QStringLiteral("1")).toDouble();
    const double fontDpi = m_environment.value(dpiName).toDouble();
    // Qt scales the whole window with the font resolution, not the text alone.
    const double dpiScale = fontDpi > 0 ? fontDpi / 96.0 : 1.0;
    const double fit = std::min(double(screenPixels.width()) / window.width(),
                                double(screenPixels.height()) / window.height());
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
