#pragma once

#include "showcommand.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the program is asked on its command line, read once before Qt starts.
//
// "--help" or "--version" is answered on stdout before Qt starts, with no window and no display;
// the first of them wins. X11 desktops pass "-iconic" or "-maximized"; the last of the two wins,
// as with the X toolkit's own resources. "-display NAME" names the X display as DISPLAY does; the
// last one wins, and the word after it is a display's name whatever it reads. Every other
// argument is ignored: Qt is given the program's name alone, so none of its own options (caption,
// geometry, style, style sheet, direction, platform) reaches the window and no file named there
// is read.
struct CommandLine
{
    enum class Request { Window, Help, Version };

    Request request = Request::Window;
    ShowCommand showCommand = ShowCommand::Normal;
    std::optional<QString> display;

    // The first argument is the program's name, and no option.
    static CommandLine parse(const QStringList &arguments);
    static CommandLine parse(int argc, const char *const argv[]);

    // What "--help" prints for the program of this name: its options, one a line.
    static QString usage(const QString &productName);
};
