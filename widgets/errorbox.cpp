/*
 * exec() runs its own event loop, so timers still fire while the box waits.
 */
#include "errorbox.h"

#include <QApplication>
#include <QMessageBox>

void showErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    message + QLatin1Char('.'), QMessageBox::Ok);
    box.exec();
}
