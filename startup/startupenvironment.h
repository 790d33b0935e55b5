#pragma once

#include "showcommand.h"

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

// What the program takes from its command line and environment before Qt starts.
//
// The program has no command line but the show command and the X display to open ("-display"):
// Qt is given the program's name alone, so none of its own options (caption, geometry, style,
// style sheet, direction, platform) reaches the window and no file named there is read.
// The environment is judged before Qt reads it: Qt starts in one where it spawns, creates and
// leaves behind nothing, and shows a window at a scale it can be shown at.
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

    StartupEnvironment(const QStringList &arguments, const Variables &environment);

    // Judges this process's command line and environment, makes the environment the judged one,
    // and writes a line to stderr for each setting it sets aside. Until platformStarted(), a
    // platform that cannot start ends the program with one line on stderr and exit code 1, and
    // Qt's other messages are held; platformStarted() passes them on, less Qt's word that it
    // has no runtime folder when start-up set the folder aside.
    static StartupEnvironment prepare(int argc, char **argv);
    static void platformStarted();

    // Lowers a scale (QT_SCALE_FACTOR, or fonts at QT_FONT_DPI) that would make the designed
    // window larger than a screen of this many pixels to the largest that fits.
    void fitScaleToScreen(QSize screenPixels);

    ShowCommand showCommand() const { return m_showCommand; }
    const Variables &environment() const { return m_environment; }
    // One line for each of the user's settings that is set aside.
    const QStringList &notices() const { return m_notices; }

private:
    void takeDisplay(const QStringList &arguments);
    void checkScaleFactor();
    void keepOffTheSessionBusAutolaunch();
    void keepQtFromMakingARuntimeFolder();

    Variables m_environment;
    QStringList m_notices;
    ShowCommand m_showCommand = ShowCommand::Normal;
};
