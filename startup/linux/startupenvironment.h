#pragma once

#include "commandline.h"

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

// The environment Qt starts in, judged before Qt reads it: one where Qt spawns, creates and
// leaves behind nothing, opens the X display the command line names, and shows the window at a
// scale it can be shown at.
class StartupEnvironment
{
public:
    // Environment variables by name. Only those start-up judges are read: the process's whole
    // environment is neither copied nor rewritten.
    using Variables = QMap<QString, QString>;
    static constexpr std::array<const char *, 7> Judged = {
        "DISPLAY",     "QT_QPA_PLATFORM",          "QT_SCALE_FACTOR",
        "QT_FONT_DPI", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
        "TMPDIR"};

    StartupEnvironment(const CommandLine &commandLine, const Variables &environment);

    // Judges this process's environment with its command line, for a window whose client area
    // is clientSize at scale 1, and makes the environment the judged one. Returns a line for
    // each setting it set aside.
    static QStringList prepare(const CommandLine &commandLine, QSize clientSize);

    // Lowers a scale (QT_SCALE_FACTOR, or fonts at QT_FONT_DPI) that would make the window's
    // client area, clientSize at scale 1, larger than a screen of this many pixels to the
    // largest that fits. The menu bar, whose height only Qt knows, and the window manager's
    // frame are left to the window, which keeps within the screen's free area and scrolls.
    void fitScaleToScreen(QSize clientSize, QSize screenPixels);

    const Variables &environment() const { return m_environment; }
    // One line for each of the user's settings that is set aside.
    const QStringList &notices() const { return m_notices; }

private:
    void checkScaleFactor();
    void keepOffTheSessionBusAutolaunch();
    void keepQtFromMakingARuntimeFolder();

    Variables m_environment;
    QStringList m_notices;
};
