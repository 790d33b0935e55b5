/*
 * Checks the About box for its look and for how it behaves as a modal box, on real widgets. One
 * test builds the box alone; the others open it from the trainer window's menu item through
 * TrainerFixture. Choosing that item returns only once the box has closed, so those tests first
 * queue with whileAboutOpen what is to happen inside the box, then choose mnuHome, and afterwards
 * check what the callback left in local variables. A failed check macro inside a callback leaves
 * only the lambda, and the test itself goes on.
 */
#include "productinfo.h"
#include "trainerfixture.h"
#include "uabout.h"

#include <QCloseEvent>
#include <QFont>
#include <QScreen>

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void looksAsDesigned();
    void closes_data();
    void closes();
    void escapeLeavesItOpen();
    void theMainWindowTakesNoInputWhileItIsOpen();
    void theTimerTicksOnWhileItIsOpen();
    void aSecondOpeningLooksLikeTheFirst();
};

void TestAboutDialog::looksAsDesigned()
{
    // Built without a parent and without the trainer window, which is why its place can be
    // compared with the screen alone.
    TFAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.windowTitle(), "About ");
    // Equal smallest and largest sizes mean that the box cannot be resized.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
    // Centred on the screen, not over a parent.
    QCOMPARE(about.frameGeometry().center(), about.screen()->geometry().center());

    // The product's facts, each on a line of its own in the panel, top to bottom, the name bold.
    const auto *panel = about.findChild<QWidget *>("Panel1");
    QVERIFY(about.rect().contains(panel->geometry()));
    const auto *name = about.findChild<QLabel *>("ProductName");
    const auto *version = about.findChild<QLabel *>("Version");
    const auto *address = about.findChild<QLabel *>("Label1");
    QCOMPARE(name->text(), QLatin1String(ProductInfo::Name) + ' ');
    QCOMPARE(version->text(), "Version " + QLatin1String(ProductInfo::Version));
    QCOMPARE(address->text(), QLatin1String(ProductInfo::HomePage));
    QVERIFY(name->font().bold());
    QVERIFY(!version->font().bold());
    QVERIFY(!address->font().bold());
    QCOMPARE(address->textInteractionFlags(), Qt::NoTextInteraction);
    const QList<const QLabel *> lines{name, version, address};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QLabel *line = lines[i];
        QCOMPARE(line->parentWidget(), panel);
        QVERIFY2(panel->rect().contains(line->geometry()), qPrintable(line->objectName()));
        // Nothing clipped: each label is as large as its text needs.
        QVERIFY2(line->width() >= line->sizeHint().width(), qPrintable(line->objectName()));
        QVERIFY2(line->height() >= line->sizeHint().height(), qPrintable(line->objectName()));
        // bottom() is the last row inside a rectangle, so labels that touch pass and labels that
        // share a row fail.
        if (i > 0)
            QVERIFY2(lines[i - 1]->geometry().bottom() < line->y(), qPrintable(line->objectName()));
    }

    // OK below the panel, centred across the box to the pixel, the default and focused.
    const auto *ok = about.findChild<QPushButton *>("OKButton");
    QCOMPARE(ok->text(), "OK");
    QVERIFY(about.rect().contains(ok->geometry()));
    QVERIFY(ok->y() > panel->geometry().bottom());
    // Centres are whole pixels, so one pixel of difference is allowed. A 75 pixel button in a 300
    // pixel box leaves 225 to share out: at x 112 its centre is 149, at 113 it is 150, and the
    // box's own is 149.
    QVERIFY(qAbs(ok->geometry().center().x() - about.rect().center().x()) <= 1);
    QVERIFY(ok->fontMetrics().horizontalAdvance(ok->text()) < ok->width() - 8);
    QVERIFY(ok->isDefault());
    QCOMPARE(QApplication::focusWidget(), ok);
}

// Each word picks a branch in closes(); "close" is the one handled by the final else, so a new
// word needs its own branch there.
void TestAboutDialog::closes_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("a click on OK closes it") << "click";
    QTest::newRow("Enter closes it") << "return";
    QTest::newRow("the keypad's Enter closes it") << "enter";
    QTest::newRow("the space bar closes it") << "space";
    QTest::newRow("the close box and Alt+F4 close it") << "close";
}

void TestAboutDialog::closes()
{
    QFETCH(QString, way);
    TrainerFixture t;
    // A flip before the box opens makes the shoe differ from a fresh one, so that a deal or a
    // reshuffle caused by the box would show in the cards left.
    t.click("btnFlip");
    const auto cardsLeft = t.window->drill().CardsLeft();
    // whileAboutOpen does not run its action when no box is open; without this flag the test would
    // then pass with nothing tried.
    bool acted = false;
    TrainerFixture::whileAboutOpen([&](TFAbout *about) {
        acted = true;
        auto *ok = about->findChild<QPushButton *>("OKButton");
        if (way == "click")
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (way == "return")
            QTest::keyClick(ok, Qt::Key_Return);
        else if (way == "enter")
            QTest::keyClick(ok, Qt::Key_Enter);
        else if (way == "space")
            QTest::keyClick(ok, Qt::Key_Space);
        else
            about->close(); // what the window manager asks for both
    });
    t.choose("mnuHome"); // returns once the box has closed
    QVERIFY(acted);
    QVERIFY(t.window->findChildren<TFAbout *>().isEmpty()); // destroyed, not kept
    QCOMPARE(t.window->drill().CardsLeft(), cardsLeft);
    QCOMPARE(t.text("Label2"), QString::number(cardsLeft));
}

void TestAboutDialog::escapeLeavesItOpen()
{
    TrainerFixture t;
    bool stillOpen = false;
    TrainerFixture::whileAboutOpen([&](TFAbout *about) {
        // Escape goes to the button, which has the focus, and to the box itself, so that neither
        // route closes it. whileAboutOpen closes the box afterwards, which lets choose() return.
        QTest::keyClick(about->findChild<QPushButton *>("OKButton"), Qt::Key_Escape);
        QTest::keyClick(about, Qt::Key_Escape);
        stillOpen = about->isVisible() && QApplication::activeModalWidget() == about;
    });
    t.choose("mnuHome");
    QVERIFY(stillOpen);
}

void TestAboutDialog::theMainWindowTakesNoInputWhileItIsOpen()
{
    TrainerFixture t;
    // No shoe has -1 cards left, so a callback that never ran fails the comparison with 52.
    int cardsLeftWhileOpen = -1;
    TrainerFixture::whileAboutOpen([&](TFAbout *about) {
        QTRY_COMPARE(QApplication::activeModalWidget(), about);
        t.click("btnFlip");
        t.click("btnShuffle");
        QTest::keyClick(t.window.get(), Qt::Key_D, Qt::AltModifier);
        cardsLeftWhileOpen = t.window->drill().CardsLeft();
    });
    t.choose("mnuHome");
    QCOMPARE(cardsLeftWhileOpen, 52);
    QCOMPARE(t.text("Label2"), "52");
    QVERIFY(t.button("btnFlip")->isEnabled());
}

void TestAboutDialog::theTimerTicksOnWhileItIsOpen()
{
    TrainerFixture t;
    // A quicker interval, so that real ticks arrive through the box's own loop in milliseconds.
    t.window->timer()->setStarter([](QObject &owner, int) { return owner.startTimer(5); });
    // The starter is already in place here, so a timer started by these two steps uses the 5
    // millisecond interval.
    t.choose("mnuTimer");
    t.click("btnFlip");
    QString seen;
    TrainerFixture::whileAboutOpen([&](TFAbout *) {
        // QTRY_VERIFY keeps handling events while it waits, which lets the ticks in. The label is
        // read at once, before the box closes.
        QTRY_VERIFY(t.window->seconds() >= 3);
        seen = t.text("Label5");
    });
    t.choose("mnuHome");
    QVERIFY(seen.endsWith(" sec"));
    // The first word of the label is the number, "3" in "3 sec". More ticks may have come by then,
    // hence at least 3.
    QVERIFY(seen.section(' ', 0, 0).toInt() >= 3);
}

void TestAboutDialog::aSecondOpeningLooksLikeTheFirst()
{
    TrainerFixture t;
    QList<QRect> places;
    QList<QImage> looks;
    for (int opening = 0; opening < 2; ++opening) {
        TrainerFixture::whileAboutOpen([&](TFAbout *about) {
            places << about->geometry();
            looks << about->grab().toImage();
            QTRY_COMPARE(QApplication::focusWidget(), about->findChild<QPushButton *>("OKButton"));
        });
        t.choose("mnuHome");
    }
    // A callback that did not run leaves the lists short; this check ends the test before they are
    // indexed.
    QCOMPARE(places.size(), 2);
    QCOMPARE(places[0], places[1]);
    QCOMPARE(looks[0], looks[1]);
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
