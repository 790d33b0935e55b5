#include "platformstart.h"

#include "productinfo.h"
#include "startupmessages.h"

#include <cstdlib>

#include <windows.h>

namespace {

// A box of the platform's own: Qt's are not to be had before Qt has started.
void showBox(const QString &text, UINT icon)
{
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()),
                reinterpret_cast<const wchar_t *>(QString::fromLatin1(ProductInfo::Name).utf16()),
                MB_OK | icon);
}

} // namespace

namespace PlatformStart {

void answer(const QString &text)
{
    // A windowed program has no console of its own: the answer goes where its output was sent
    // (a pipe or file from a console), or else into a box.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output && output != INVALID_HANDLE_VALUE) {
        const QByteArray bytes = text.toUtf8();
        DWORD written = 0;
        if (WriteFile(output, bytes.constData(), DWORD(bytes.size()), &written, nullptr))
            return;
    }
    showBox(text, MB_ICONINFORMATION);
}

void prepare(const CommandLine &, QSize)
{
    // Qt on Windows reads no display, bus or runtime folder from the environment.
    StartupMessages::hold(
        [] { return QStringLiteral("the Windows platform plugin cannot be started"); });
}

ShowCommand showCommand(const CommandLine &commandLine)
{
    // A shortcut's "Run" setting, or start /min and /max, reach the program in its start-up
    // information. Windows applies it to a program's first ShowWindow by itself, wine 8 does
    // not: read here, it is right on both.
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        switch (startup.wShowWindow) {
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            return ShowCommand::Minimized;
        case SW_SHOWMAXIMIZED:
            return ShowCommand::Maximized;
        default:
            return ShowCommand::Normal;
        }
    }
    return commandLine.showCommand;
}

void fail(const QString &why)
{
    // The error box, as the program shows its other errors: the message, begun as a sentence,
    // and a full stop. (Qt 6.4 has shown its own box already when its platform plugin failed.)
    showBox(why.left(1).toUpper() + why.mid(1) + QLatin1Char('.'), MB_ICONERROR);
    std::_Exit(1);
}

} // namespace PlatformStart
