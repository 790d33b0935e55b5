#include "trainerform.h"

#include "designfont.h"
#include "menuaccesskeys.h"
#include "windowdesign.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>

namespace {

// The form gives each widget with a font of its own its text's height in pixels (a dynamic
// property, as a form's fonts have point sizes only) and whether it is bold.
void applyDesignFonts(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        const QVariant height = widget->property("designPixelHeight");
        if (height.isValid())
            widget->setFont(designFont(height.toInt(), widget->font().bold()));
    }
}

} // namespace

void TrainerForm::setupForm(QMainWindow *window)
{
    setupUi(window);
    applyDesignFonts(window);
    // The client fills the viewport down to one pixel short of the designed size before the
    // scroll bars appear: at a fractional scale factor the window's size in device pixels
    // rounds, and a fraction of a pixel must not bring up scroll bars.
    const QSize clientSize = WindowDesign::ClientSize;
    client->setMinimumSize(clientSize - QSize(1, 1));
    assignAccessKeys(MainMenu1);
    for (QLabel *label : {Label1, Label2, Label3, static_cast<QLabel *>(Label4), Label5})
        showText(label, label->text());

    // The client area below the menu bar is the designed size, at the designed place. At a
    // scale where that does not fit the screen's free area (QT_SCALE_FACTOR, QT_FONT_DPI), the
    // window starts centred in it, leaving room for the window manager's frame, and no larger
    // than it; the controls keep their places and the window scrolls to them.
    // The menu bar's height as the window's layout gives it: Windows' styles leave a line below
    // the bar that its size hint does not count.
    window->resize(clientSize + QSize(0, MainMenu1->heightForWidth(clientSize.width())));
    window->move(WindowDesign::Place);
    const QRect area = window->screen()->availableGeometry();
    if (!area.contains(window->geometry())) {
        const QSize fitting = window->size().boundedTo(area.size());
        window->resize(fitting);
        window->move(area.left() + (area.width() - fitting.width()) / 2,
                     area.top() + (area.height() - fitting.height()) / 2);
    }
}

void TrainerForm::showText(QLabel *label, const QString &text)
{
    // Measured with the font's metrics rather than adjustSize(), which lays the text out in full
    // on every flip.
    label->setText(text);
    const QFontMetrics metrics = label->fontMetrics();
    label->resize(metrics.horizontalAdvance(text), metrics.height());
}
