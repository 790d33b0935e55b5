#include "trainerform.h"

#include <QApplication>
#include <QMainWindow>

// The least a window with the trainer's text can do: the trainer's own form (its menus, panels,
// labels, buttons, fonts and scroll area, sized and placed as the trainer is) with the figures
// it opens with, and no pictures, no icon and no drill. Text costs every program that shows any;
// the trainer is measured against this floor as well as against an empty window.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    TrainerForm form;
    form.setupForm(&window);
    window.setWindowTitle(QStringLiteral("Vantrel content floor"));
    TrainerForm::showText(form.Label2, QStringLiteral("52"));
    TrainerForm::showText(form.Label4, QStringLiteral("0"));
    window.show();
    return app.exec();
}
