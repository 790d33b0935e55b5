#pragma once

#include <QApplication>

#include <exception>

// The application object: names the program "Vantrel" and shows an error that escapes an event
// handler in a message box, after which the program goes on.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The error box: the error's text and a full stop, an error icon, captioned "Vantrel".
    static void showError(const std::exception &error);
};
