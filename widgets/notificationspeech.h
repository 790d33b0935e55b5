#pragma once

class QString;
class QWidget;

// For Qt 6.4 to 6.7, which have no announcement event: gives the announcer (announcer.h) its new
// text and has the platform's screen reader speak it as a notification, without the focus
// moving.
void speakNotification(QWidget *announcer, const QString &text);
