#include "accessibleroles.h"
#include "commandline.h"
#include "lazyiconstyle.h"
#include "maximizelock.h"
#include "ownpicture.h"
#include "platformstart.h"
#include "productinfo.h"
#include "startupmessages.h"
#include "uabout.h"
#include "ucounting.h"
#include "uniformrandom.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <memory>

int main(int argc, char *argv[])
{
    const CommandLine commandLine = CommandLine::parse(argc, argv);
    // Answered before anything else: no window, no display, and the environment left unjudged.
    switch (commandLine.request) {
    case CommandLine::Request::Help:
        PlatformStart::answer(CommandLine::usage(QLatin1String(ProductInfo::Name)));
        return 0;
    case CommandLine::Request::Version:
        PlatformStart::answer(QStringLiteral("%1 %2\n").arg(QLatin1String(ProductInfo::Name),
                                                            QLatin1String(ProductInfo::Version)));
        return 0;
    case CommandLine::Request::Window:
        break;
    }
    PlatformStart::prepare(commandLine, TFCounting::ClientSize);
    int toolkitArgc = 1; // Qt gets the program's name alone
    QApplication app(toolkitArgc, argv);
    StartupMessages::release();
#if QT_VERSION < QT_VERSION_CHECK(6, 11, 0)
    // The desktop's style, less the image-format plugins its menu bar would load at start-up:
    // Qt 6.4 and 6.8 load them to read the style's standard icon; Qt 6.11 reads it without them.
    QApplication::setStyle(new LazyIconStyle(QApplication::style()));
#endif
    // The name, not the display name: Qt would append a display name to every window title.
    QApplication::setApplicationName(QLatin1String(ProductInfo::Name));
    QApplication::setApplicationVersion(QLatin1String(ProductInfo::Version));
    QApplication::setDesktopFileName(QLatin1String(ProductInfo::AppId));
    // The window icon only needs the sizes a title bar or task switcher shows: each file is
    // decoded here and every size goes to the X server as the window appears. The larger icons
    // reach the desktop through the installed theme. Read as our own PNGs, they load no
    // image-format plugin.
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(
            QPixmap::fromImage(readOwnPicture(QStringLiteral(":/icons/vantrel-%1.png").arg(size))));
    QApplication::setWindowIcon(icon);
    installAccessibleRoles();
    TFCounting window(std::make_unique<UniformRandom>());
    connectAboutBox(window);
    auto *lock = new MaximizeLock(&window); // owned by the window
    lock->show(PlatformStart::showCommand(commandLine));
    return QApplication::exec();
}
