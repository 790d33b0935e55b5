#pragma once

#include "commandline.h"

#include <QSize>
#include <QString>

// What starting the program takes on this platform, before and around Qt's own start.
namespace PlatformStart {

// Answers --help or --version with this text, where a user of the platform reads it.
void answer(const QString &text);
// Prepares the environment Qt starts in, for a window whose client area is clientSize at scale
// 1, and holds Qt's messages until StartupMessages::release(): a platform Qt cannot start ends
// the program through fail().
void prepare(const CommandLine &commandLine, QSize clientSize);
// How the desktop asked for the window to be shown first.
ShowCommand showCommand(const CommandLine &commandLine);
// Tells the user why the program could not start, and ends it with exit code 1.
[[noreturn]] void fail(const QString &why);

} // namespace PlatformStart
