#include "windowdesign.h"

#include <QApplication>
#include <QWidget>

// The least a Qt Widgets program here can do: show an empty window of the trainer's client size.
// Its start-up time and memory are the floor the trainer is measured against.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vantrel floor"));
    window.resize(WindowDesign::ClientSize);
    window.show();
    return app.exec();
}
