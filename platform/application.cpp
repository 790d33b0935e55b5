/*
 * Wraps Qt's event delivery so that a std::exception thrown by a handler ends in a modal message
 * box instead of leaving notify.
 */
#include "application.h"

#include <QMessageBox>

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showError(error);
        // Counts the event as handled, though its handler stopped partway.
        return true;
    }
}

void Application::showError(const std::exception &error)
{
    QMessageBox box(QMessageBox::Critical, applicationName(),
                    QString::fromUtf8(error.what()) + QLatin1Char('.'), QMessageBox::Ok);
    box.exec();
}
