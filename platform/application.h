#pragma once

#include <QApplication>

#include <exception>

// The application object: an error that escapes an event handler is shown in a message box,
// captioned with the application's name, after which the program goes on.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The error box: the error's text and a full stop, an error icon, the application's name.
    static void showError(const std::exception &error);
};
