#pragma once

#include <QDialog>

class BevelPanel;
class QLabel;
class QPushButton;
class TFCounting;

// The About box: product name, version and the maker's address. Escape does not close it; it
// has no cancel button.
class TFAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFAbout(QWidget *parent = nullptr);

    // Opens a fresh box over parent and destroys it once it is closed.
    static void showModal(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    BevelPanel *Panel1 = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *OKButton = nullptr;
};

// Shows the About box, modal over the window, each time its "About..." item is chosen. The
// program and the tests wire it here alike.
void connectAboutBox(TFCounting &window);
