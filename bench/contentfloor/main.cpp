#include "bevelpanel.h"
#include "designfont.h"
#include "menuaccesskeys.h"
#include "windowdesign.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>

#include <utility>

// The least a window with the trainer's text can do: its menu bar with the same menus and items,
// its fonts chosen as it chooses them, both panels with their labels and buttons, and the
// scroll area, with no pictures, no icon and no drill. Text costs every program that shows any;
// the trainer is measured against this floor as well as against an empty window.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vantrel content floor"));
    window.setFont(designFont(11));

    auto *scroller = new QScrollArea(&window);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    auto *client = new QWidget;
    const QSize size = WindowDesign::ClientSize;
    client->setMinimumSize(size - QSize(1, 1));
    client->resize(size);
    scroller->setWidget(client);
    window.setCentralWidget(scroller);

    auto *bottom = new BevelPanel(client);
    bottom->setGeometry(0, size.height() - 41, size.width(), 41);
    for (const auto &[text, x] :
         {std::pair{QStringLiteral("Shuffle"), 115}, std::pair{QStringLiteral("Flip"), 220}}) {
        auto *button = new QPushButton(text, bottom);
        button->setFont(designFont(13, true));
        button->setGeometry(x, 6, 97, 30);
        button->setAutoDefault(true);
    }
    auto *top = new BevelPanel(client);
    top->setGeometry(0, 0, size.width(), 29);
    for (const auto &[text, x] :
         {std::pair{QStringLiteral("Cards left:"), 8}, std::pair{QStringLiteral("52"), 72},
          std::pair{QStringLiteral("Count:"), 168}, std::pair{QStringLiteral("0"), 208},
          std::pair{QStringLiteral("Timer off"), 376}}) {
        auto *label = new QLabel(text, top);
        label->setFont(designFont(11, true));
        label->move(x, 8);
        label->adjustSize();
    }

    QMenuBar *bar = window.menuBar();
    const auto checkable = [](QMenu *menu, const QString &caption, bool checked) {
        QAction *item = menu->addAction(caption);
        item->setCheckable(true);
        item->setChecked(checked);
        return item;
    };
    bar->addMenu(QStringLiteral("Game"))->addAction(QStringLiteral("Exit"));
    QMenu *decks = bar->addMenu(QStringLiteral("Decks"));
    for (int n = 1; n <= 8; ++n)
        checkable(decks, QStringLiteral("%1 deck").arg(n), n == 1);
    QMenu *flip = bar->addMenu(QStringLiteral("Flip"));
    for (int n = 1; n <= 4; ++n)
        checkable(flip, QStringLiteral("flip %1").arg(n), n == 1)->setEnabled(n != 3);
    QMenu *options = bar->addMenu(QStringLiteral("Options"));
    checkable(options, QStringLiteral("Timer"), false);
    checkable(options, QStringLiteral("Show count"), true);
    bar->addMenu(QStringLiteral("About"))->addAction(QStringLiteral("About..."));
    assignAccessKeys(bar);

    window.resize(size + QSize(0, bar->sizeHint().height()));
    window.show();
    return app.exec();
}
