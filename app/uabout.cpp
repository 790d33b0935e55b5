#include "uabout.h"

#include "bevelpanel.h"
#include "designfont.h"
#include "maximizelock.h"
#include "productinfo.h"
#include "ucounting.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

TFAbout::TFAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("About "));
    // An empty picture, so that the title bar shows no icon instead of the program's.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
    setFont(designFont(11));
    setFixedSize(298, 136);
    new MaximizeLock(this); // owned by the box

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 97);

    const auto label = [this](const char *name, const QString &text, int x, int y,
                              bool bold = false) {
        auto *l = new QLabel(text, Panel1);
        l->setObjectName(QLatin1String(name));
        if (bold)
            l->setFont(designFont(11, true));
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    ProductName =
        label("ProductName", QLatin1String(ProductInfo::Name) + QLatin1Char(' '), 64, 8, true);
    Version = label("Version",
                    QStringLiteral("Version %1").arg(QLatin1String(ProductInfo::Version)), 13, 50);
    Label1 = label("Label1", QLatin1String(ProductInfo::HomePage), 13, 67);
    Label1->setTextInteractionFlags(Qt::NoTextInteraction);
    Label1->setCursor(Qt::ArrowCursor);
    // A screen reader reads a dialog's labels as it opens only when each holds three words or
    // more; these hold one or two. The panel that holds them is read as one label of their text
    // in reading order, and a review still reads each line. (Orca 48 and 51 read a dialog's
    // description twice, so the text is not the box's description.)
    Panel1->setAccessibleRole(QAccessible::StaticText);
    Panel1->setAccessibleName(
        QStringList{ProductName->text().trimmed(), Version->text(), Label1->text()}.join(
            QLatin1String(", ")));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 109, 75, 25);
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TFAbout::showModal(QWidget *parent)
{
    TFAbout about(parent);
    about.exec();
}

void connectAboutBox(TFCounting &window)
{
    QObject::connect(&window, &TFCounting::aboutRequested, &window,
                     [&window] { TFAbout::showModal(&window); });
}

void TFAbout::keyPressEvent(QKeyEvent *event)
{
    // QDialog closes on Escape; this box has no cancel button, so Escape does nothing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFAbout::showEvent(QShowEvent *event)
{
    // Centred on the screen each time, not over the main window as Qt would place it.
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
