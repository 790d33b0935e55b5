#include "platformstart.h"

#include "startupenvironment.h"
#include "startupmessages.h"
#include "x11display.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// One line on stderr, after the program's name.
void writeLine(const QString &line)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.toLocal8Bit().constData());
}

} // namespace

namespace PlatformStart {

void answer(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

void prepare(const CommandLine &commandLine, QSize clientSize)
{
    for (const QString &notice : StartupEnvironment::prepare(commandLine, clientSize))
        writeLine(notice);
    StartupMessages::hold([] {
        return X11Display::whyNotStarted(qEnvironmentVariable("QT_QPA_PLATFORM"),
                                         qEnvironmentVariable("DISPLAY"));
    });
}

ShowCommand showCommand(const CommandLine &commandLine)
{
    // X11 desktops pass the show command as the X toolkit's options.
    return commandLine.showCommand;
}

void fail(const QString &why)
{
    writeLine(why);
    std::_Exit(1);
}

} // namespace PlatformStart
