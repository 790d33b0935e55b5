#pragma once

#include "ui_ucounting.h"

class QLabel;
class QMainWindow;
class QString;

// The trainer window's form as designed in ucounting.ui, made on a main window together with what
// a form cannot state: the design font at its pixel heights, the menus' access keys, and the
// window's size and first place. The window, the content floor and the tests all build it so.
class TrainerForm : public Ui::TFCounting
{
public:
    void setupForm(QMainWindow *window);

    // Sets a label's text; as designed, labels size themselves to their text, growing to the
    // right.
    static void showText(QLabel *label, const QString &text);
};
