#pragma once

class QString;

// The error box: the message and a full stop, an error icon, the application's name for its
// caption and an OK button. Returns once the user has closed it.
void showErrorBox(const QString &message);
