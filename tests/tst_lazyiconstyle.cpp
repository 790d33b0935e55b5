/*
 * Compares LazyIconStyle wrapped around Fusion with plain Fusion, which sets the expected answers.
 * One test looks at the files mapped into the process to see that making a menu bar loads no
 * image-format plugin. The others compare standard icons by their sizes, pixmaps and painted
 * pixels, and a grabbed window whose menu bar is too narrow for its menus. Qt Test runs the slots
 * in declaration order, which keeps the plugin check first.
 */
#include "lazyiconstyle.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

#include <memory>

class TestLazyIconStyle : public QObject
{
    Q_OBJECT

private slots:
    // First: the check needs a process that has loaded no image-format plugin yet.
    void aMenuBarIsMadeWithoutImagePlugins();
    void standardIconsAnswerAsTheStylesOwn_data();
    void standardIconsAnswerAsTheStylesOwn();
    void aNarrowMenuBarShowsTheSameMoreButton();
};

namespace {

// Looks for a mapped file under an imageformats directory, where Qt keeps these plugins. The
// answer is also false when /proc/self/maps cannot be opened.
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage painted(const QIcon &icon, QSize size, qreal ratio, QIcon::Mode mode)
{
    // The image is sized in device pixels and then given the ratio, so that painting uses logical
    // sizes: 13x20 at 1.5 is 19.5x30, rounded to 20x30.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels; without the fill two equal icons could compare as
    // different.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(), size), Qt::AlignCenter, mode);
    return image;
}

// A window whose menu bar has no room for all its menus, grabbed as it is drawn.
QImage narrowMenuBar(QStyle *style)
{
    // The application takes ownership of the style and deletes the one set before. The style is
    // set ahead of the window so that the menu bar is made under it.
    QApplication::setStyle(style);
    QMainWindow window;
    for (const char *title : {"Game", "Decks", "Flip", "Options", "About"})
        window.menuBar()->addMenu(QLatin1String(title))->addAction(QStringLiteral("item"));
    window.resize(120, 80);
    window.show();
    // Qt's own name for the button that lists the menus left out.
    const auto *more =
        window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    // A null image tells the caller that the window was not exposed or that no more button was
    // visible.
    if (!QTest::qWaitForWindowExposed(&window) || !more || !more->isVisible())
        return {};
    return window.grab().toImage();
}

} // namespace

void TestLazyIconStyle::aMenuBarIsMadeWithoutImagePlugins()
{
#ifdef Q_OS_WIN
    QSKIP("Windows' Qt is built static here: it has no image-format plugin to load");
#endif
    QVERIFY2(!imagePluginLoaded(), "an image-format plugin was loaded before the test began");
    QApplication::setStyle(new LazyIconStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    {
        // Constructing the bar is enough, since QMenuBar creates its more button, icon included,
        // at that point.
        QMenuBar bar;
        QVERIFY(!imagePluginLoaded());
    }
    // The check sees them once the desktop's style reads the same icon itself. Qt 6.11 reads it
    // without them, and start-up installs the style only for older Qt.
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon icon = plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QCOMPARE(imagePluginLoaded(), QT_VERSION < QT_VERSION_CHECK(6, 11, 0));
}

void TestLazyIconStyle::standardIconsAnswerAsTheStylesOwn_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<qreal>("ratio");
    const auto more = QStyle::SP_ToolBarHorizontalExtensionButton;
    QTest::newRow("the menu bar's more button, on a screen of density 1")
        << more << Qt::LeftToRight << 1.0;
    QTest::newRow("the same on a screen of density 2") << more << Qt::LeftToRight << 2.0;
    QTest::newRow("the same on a screen of density 1.5") << more << Qt::LeftToRight << 1.5;
    QTest::newRow("right to left, the more button points the other way")
        << more << Qt::RightToLeft << 1.0;
    QTest::newRow("the error box's icon")
        << QStyle::SP_MessageBoxCritical << Qt::LeftToRight << 1.0;
    QTest::newRow("the error box's icon at density 2")
        << QStyle::SP_MessageBoxCritical << Qt::LeftToRight << 2.0;
    QTest::newRow("a dialog's OK button") << QStyle::SP_DialogOkButton << Qt::LeftToRight << 2.0;
}

void TestLazyIconStyle::standardIconsAnswerAsTheStylesOwn()
{
    QFETCH(QStyle::StandardPixmap, which);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(qreal, ratio);
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    const LazyIconStyle lazy(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    // The direction reaches the style only through the option; it decides which way the more
    // button's arrow points.
    option.direction = direction;
    const QIcon expected = plain->standardIcon(which, &option);
    const QIcon icon = lazy.standardIcon(which, &option);

    QCOMPARE(icon.isNull(), expected.isNull());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    // 13x20 adds a shape that is not square, where fitting and centring the icon matter.
    for (const QSize size : {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(13, 20)}) {
        QCOMPARE(icon.actualSize(size), expected.actualSize(size));
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QPixmap pixmap = icon.pixmap(size, ratio, mode);
            const QPixmap expectedPixmap = expected.pixmap(size, ratio, mode);
            QCOMPARE(pixmap.devicePixelRatio(), expectedPixmap.devicePixelRatio());
            QCOMPARE(pixmap.toImage(), expectedPixmap.toImage());
            // This goes through QIcon::paint rather than a finished pixmap, so both ways of using
            // the icon are compared.
            QCOMPARE(painted(icon, size, ratio, mode), painted(expected, size, ratio, mode));
        }
    }
}

void TestLazyIconStyle::aNarrowMenuBarShowsTheSameMoreButton()
{
    const QImage expected = narrowMenuBar(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage shown =
        narrowMenuBar(new LazyIconStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    // Two null images would be equal, so a window that never showed its button has to fail here
    // first.
    QVERIFY(!expected.isNull());
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestLazyIconStyle)
#include "tst_lazyiconstyle.moc"
