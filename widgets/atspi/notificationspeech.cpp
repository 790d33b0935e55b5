#include "notificationspeech.h"

#include <QWidget>

void speakNotification(QWidget *announcer, const QString &text)
{
    // Hidden, renamed and shown again: an AT-SPI screen reader reads a notification as it
    // appears.
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}
