#include "application.h"

#include <QIcon>
#include <QMessageBox>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The name, not the display name: Qt would append a display name to every window title.
    setApplicationName(QStringLiteral("Vantrel"));
    setApplicationVersion(QStringLiteral("1.01"));
    setDesktopFileName(QStringLiteral("org.vantrel.Vantrel"));
    // The window icon only needs the sizes a title bar or task switcher shows: Qt decodes each
    // file here and sends every size to the X server as the window appears. The larger icons
    // reach the desktop through the installed theme.
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/vantrel-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showError(error);
        return true;
    }
}

void Application::showError(const std::exception &error)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vantrel"),
                    QString::fromUtf8(error.what()) + QLatin1Char('.'), QMessageBox::Ok);
    box.exec();
}
