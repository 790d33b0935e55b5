/*
 * Drives the trainer's main window with clicks, keys and menu choices, and checks what follows:
 * texts, enabled and checked states, keyboard focus, layout and single pixels. A test that needs a
 * live window builds its own TrainerFixture, at times with a list of positions that decides which
 * cards come up, so one test's window never affects the next. Designed places come from
 * designedPlace, which reads them off a form that is never shown. Qt Test runs a slot ending in
 * _data first, and then the slot it is named after once for each row. The application's style
 * outlives a fixture, so the test that changes it also puts it back.
 */
#include "tablepixels.h"
#include "trainerfixture.h"
#include "trainerform.h"

#include "cardsheet.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QWindow>

namespace {

// A point outside the image gives an invalid colour and a Qt warning, not a crash. An invalid
// colour differs from any real one, so a wrong coordinate makes the comparison fail.
QColor pixel(const QImage &image, QPoint p)
{
    return image.pixelColor(p);
}

// Where the form places a control in the client area, and its size: the form made on a window
// that is never shown, so that no layout, style or screen has moved anything. The table is the
// table's own, not the form's.
QRect designedPlace(const QString &name)
{
    if (name == QLatin1String("CardTable"))
        return CardTable::Area;
    // Both objects live only for this call, and the result is a plain rectangle, so nothing of the
    // form outlives it. Positions are mapped to the client widget, which removes the offset of a
    // panel that a button or label sits in. An unknown name gives a null rectangle: its top left
    // is (0, 0), but isValid() is false and no rectangle contains it.
    QMainWindow window;
    TrainerForm form;
    form.setupForm(&window);
    const QWidget *control = window.findChild<QWidget *>(name);
    return control ? QRect(control->mapTo(form.client, QPoint(0, 0)), control->size()) : QRect();
}

// The four outermost pixels of a card in the slot. A card is 73 by 97 pixels, so its last column
// is at offset 72 and its last row at 96; 73 or 97 would read the pixel beside the card.
QList<QPoint> corners(int slot)
{
    const QPoint o = CardTable::slotPosition(slot);
    return {o, o + QPoint(72, 0), o + QPoint(0, 96), o + QPoint(72, 96)};
}

// What reaches the window from the desktop while Alt is down, or after it is released.
enum Happening { Nothing, Maximized, OtherKeyReleased };

// The Super key before Alt, as X11 delivers it (Qt::Key_Meta with the Meta modifier, measured
// on Qt 6.4, 6.8 and 6.11): tapped in the window (KDE opens its launcher on the release), or
// pressed with its release taken by the desktop (GNOME opens its overview). After it, Enter
// shuffles, so that the keyboard is on Flip by the time Alt goes down.
enum SuperKey { NoSuper, SuperTapped, SuperReleaseTaken };

// The desktop's style with its menu bar taller by a margin above and below the items, as another
// style, menu font or Qt draws it.
class TallerMenuBarStyle : public QProxyStyle
{
public:
    // The proxy style takes ownership of the style the factory creates. That must be a new object
    // and not the application's current style, which QApplication deletes when another style is
    // set.
    TallerMenuBarStyle(const QString &style, int margin)
        : QProxyStyle(QStyleFactory::create(style)), m_margin(margin)
    {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        // The metric is used once above the items and once below them, so the bar grows by twice
        // the margin: a margin of 6 makes it 12 pixels taller. Other metrics pass through
        // unchanged.
        const int given = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_MenuBarVMargin ? given + m_margin : given;
    }

private:
    int m_margin;
};

} // namespace

// The failure macros of Qt Test return from the slot they stand in, so a failed check skips the
// rest of that slot or row only. Cleanup that must still happen has to sit in a destructor or a
// scope guard.
class TestTrainerWindow : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheDesignedFigures();
    void menuItemsStartInTheirDesignedState_data();
    void menuItemsStartInTheirDesignedState();
    void theFormFitsTogether();
    void controlsKeepTheirDesignedPlaces_data();
    void controlsKeepTheirDesignedPlaces();
    void theClientAreaLiesBelowTheMenuBarWhateverItMeasures_data();
    void theClientAreaLiesBelowTheMenuBarWhateverItMeasures();
    void everyMenuHasDistinctAccessKeys();
    void screenReadersHearEveryLabelAndButton_data();
    void screenReadersHearEveryLabelAndButton();
    void focusStartsOnShuffleAndTabMovesBetweenTheButtons();
    void theKeyboardAloneRunsAWholeShoe_data();
    void theKeyboardAloneRunsAWholeShoe();
    void menusFollowTheirRules_data();
    void menusFollowTheirRules();
    void choosingAnItemWhileFlipHasTheFocusLeavesNoFocus();
    void anAltCombinationTheDesktopTookLeavesTheKeyboardWhereItWas_data();
    void anAltCombinationTheDesktopTookLeavesTheKeyboardWhereItWas();
    void theHiddenCountKeepsCounting();
    void exitClosesTheWindowAndFreesTheShoe();
    void theTableStartsWithTheBackInSlotOne();
    void aShuffleClearsTheCardAreaToTheMenuColour();
    void facesKeepWhatTheirCornersCovered();
    void aRepaintShowsTheSamePixelsAgain();
    void theShortLastFlipBlanksItsEmptySlots();
    void aSmallerWindowScrollsAndALargerOneMovesNothing();
    void figuresFitTheirPlaces();
};

void TestTrainerWindow::startsWithTheDesignedFigures()
{
    TrainerFixture t;
    QVERIFY(t.active);
    // Comes before the controls are used by name, so that a missing one is reported by its name
    // here and not as a puzzling failure further down.
    QVERIFY2(t.complete(), qPrintable("missing: " + t.missing));
    QCOMPARE(t.window->windowTitle(), QString::fromUtf8(WindowDesign::Title));
    QCOMPARE(t.text("Label1"), "Cards left:");
    QCOMPARE(t.text("Label2"), "52");
    QCOMPARE(t.text("Label3"), "Count:");
    QCOMPARE(t.text("Label4"), "0");
    QCOMPARE(t.text("Label5"), "Timer off");
    QVERIFY(t.label("Label4")->isVisible());
    QVERIFY(t.button("btnShuffle")->isEnabled());
    QVERIFY(t.button("btnFlip")->isEnabled());
    // The drill is asked as well as the labels, because the label could show 52 while the drill
    // behind it held another number of cards.
    QCOMPARE(t.window->drill().Decks(), 1);
    QCOMPARE(t.window->drill().FlipSize(), 1);
    QCOMPARE(t.window->drill().CardsLeft(), 52);
    // The client area below the menu bar.
    QCOMPARE(t.window->centralWidget()->size(), TFCounting::ClientSize);
}

void TestTrainerWindow::menuItemsStartInTheirDesignedState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("Exit is enabled") << "Exit1"
                                     << "Exit" << false << true;
    QTest::newRow("1 deck is checked") << "mnudeck1"
                                       << "1 deck" << true << true;
    // Only the checked item differs within the group: 1 deck has its own row above, and 2 to 8
    // share this one. The row's name is built with the number, so a failure tells which item it
    // was.
    for (int n = 2; n <= 8; ++n)
        QTest::addRow("%d deck is unchecked", n)
            << QString("mnudeck%1").arg(n) << QString("%1 deck").arg(n) << false << true;
    QTest::newRow("flip 1 is checked") << "mnuflip1"
                                       << "flip 1" << true << true;
    QTest::newRow("flip 2 is unchecked") << "mnuflip2"
                                         << "flip 2" << false << true;
    // Greyed because the window starts with one deck; the rows of menusFollowTheirRules show that
    // choosing three decks makes it available.
    QTest::newRow("flip 3 is greyed") << "mnuflip3"
                                      << "flip 3" << false << false;
    QTest::newRow("flip 4 is unchecked") << "mnuflip4"
                                         << "flip 4" << false << true;
    QTest::newRow("Timer is unchecked") << "mnuTimer"
                                        << "Timer" << false << true;
    QTest::newRow("Show count is checked") << "mnuCount"
                                           << "Show count" << true << true;
    QTest::newRow("About is enabled") << "mnuHome"
                                      << "About..." << false << true;
}

void TestTrainerWindow::menuItemsStartInTheirDesignedState()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    TrainerFixture t;
    const QAction *item = t.find<QAction>(name);
    // The item is found by its object name, and a null result has to end the row here, since the
    // lines below read through the pointer.
    QVERIFY2(item, qPrintable(t.noSuch<QAction>(name)));
    QCOMPARE(caption(item), text);
    QCOMPARE(item->isChecked(), checked);
    QCOMPARE(item->isEnabled(), enabled);
    QVERIFY(item->shortcut().isEmpty());
}

// Looks at the design alone, with no live window: it would catch two places that contradict each
// other, which a comparison of the window with the same design cannot.
void TestTrainerWindow::theFormFitsTogether()
{
    const QRect client(QPoint(0, 0), TFCounting::ClientSize);
    const QRect figures = designedPlace("Panel2");
    const QRect buttons = designedPlace("Panel1");
    // The panels span the client area's width, one along its top edge, the other its bottom.
    QCOMPARE(figures.topLeft(), client.topLeft());
    // QRect's bottom right is the last pixel inside the rectangle, width - 1 and height - 1 from
    // its top left. Equal corners therefore mean that the panel ends exactly at the client area's
    // edge.
    QCOMPARE(buttons.bottomRight(), client.bottomRight());
    QCOMPARE(figures.width(), client.width());
    QCOMPARE(buttons.width(), client.width());
    // The table lies between them, and each button and label inside its panel.
    const QRect table = designedPlace("CardTable");
    // bottom() is the last row that belongs to a rectangle, so these strict comparisons allow
    // touching neighbours but not a shared row. With a panel ending at row 30, the table may start
    // at row 31.
    QVERIFY(table.top() > figures.bottom() && table.bottom() < buttons.top());
    for (const char *button : {"btnShuffle", "btnFlip"})
        QVERIFY2(buttons.contains(designedPlace(button)), button);
    // Only the top left corner is tested for labels, as the form on a window never shown does not
    // tell how large a label becomes once its text is laid out.
    for (int n = 1; n <= 5; ++n) {
        const QString label = QStringLiteral("Label%1").arg(n);
        QVERIFY2(figures.contains(designedPlace(label).topLeft()), qPrintable(label));
    }
}

void TestTrainerWindow::controlsKeepTheirDesignedPlaces_data()
{
    QTest::addColumn<QString>("name");
    // Labels size themselves to their texts: their place is their top left corner alone.
    QTest::addColumn<bool>("sized");
    QTest::newRow("the figures' panel spans the top") << "Panel2" << true;
    QTest::newRow("the buttons' panel spans the bottom") << "Panel1" << true;
    QTest::newRow("Shuffle sits left of centre") << "btnShuffle" << true;
    QTest::newRow("Flip sits right of centre") << "btnFlip" << true;
    QTest::newRow("the table covers the card area") << "CardTable" << true;
    QTest::newRow("Cards left: starts the figures") << "Label1" << false;
    QTest::newRow("the cards left follow it") << "Label2" << false;
    QTest::newRow("Count: is in the middle") << "Label3" << false;
    QTest::newRow("the count follows it") << "Label4" << false;
    QTest::newRow("the timer is at the right") << "Label5" << false;
}

void TestTrainerWindow::controlsKeepTheirDesignedPlaces()
{
    QFETCH(QString, name);
    QFETCH(bool, sized);
    TrainerFixture t;
    const QWidget *control = t.find<QWidget>(name);
    QVERIFY2(control, qPrintable(t.noSuch<QWidget>(name)));
    const QRect designed = designedPlace(name);
    // A null rectangle would otherwise pass for a place at (0, 0), which is where the figures'
    // panel really is.
    QVERIFY2(designed.isValid(), "not in the form");
    // Measured from the client widget and not from the window, so the height of the menu bar,
    // which differs between styles, plays no part.
    QCOMPARE(control->mapTo(t.widget("client"), QPoint(0, 0)), designed.topLeft());
    if (sized)
        QCOMPARE(control->size(), designed.size());
}

void TestTrainerWindow::theClientAreaLiesBelowTheMenuBarWhateverItMeasures_data()
{
    QTest::addColumn<int>("margin");
    QTest::newRow("the menu bar as the desktop's style draws it") << 0;
    QTest::newRow("a menu bar two pixels taller") << 1;
    QTest::newRow("a menu bar twelve pixels taller, as larger menu text makes it") << 6;
}

void TestTrainerWindow::theClientAreaLiesBelowTheMenuBarWhateverItMeasures()
{
    QFETCH(int, margin);
    const QString desktopStyle = QApplication::style()->name();
    // Has to be measured before the style is replaced, since the expected height is this one plus
    // the added margins. The temporary window, with an empty script for its cards, is destroyed at
    // the end of the statement.
    const int usual = TFCounting(std::make_unique<ScriptedRandom>(std::vector<std::int32_t>{}))
                          .menuBar()
                          ->heightForWidth(TFCounting::ClientSize.width());
    // Set before the fixture is built, so that the window is laid out with the taller bar from the
    // start. QApplication takes ownership of the style.
    QApplication::setStyle(new TallerMenuBarStyle(desktopStyle, margin));
    // A failed comparison returns at once, so the style is restored by a guard; otherwise the
    // tests after this one would run with the taller bar. The guard is declared before the fixture
    // and so runs after it: the window is gone by the time the style changes back.
    const auto restore = qScopeGuard([&] { QApplication::setStyle(desktopStyle); });
    TrainerFixture t;
    const QMenuBar *bar = t.window->menuBar();
    // For the row with margin 6 and a usual height of 22, say, the bar has to be 34 pixels high.
    // This also proves that the style took effect; if it had not, the checks below would repeat
    // the first row.
    QCOMPARE(bar->height(), usual + 2 * margin);
    // The window is the menu bar and the designed client area, not a pixel more or less.
    QCOMPARE(t.window->size(), TFCounting::ClientSize + QSize(0, bar->height()));
    QCOMPARE(t.window->centralWidget()->geometry(),
             QRect(QPoint(0, bar->height()), TFCounting::ClientSize));
    // Every control at its designed place in the client area, which starts below the menu bar.
    for (const char *name :
         {"Panel2", "Panel1", "btnShuffle", "btnFlip", "CardTable", "Label1", "Label3", "Label5"}) {
        const QWidget *control = t.widget(name);
        const QRect designed = designedPlace(name);
        QCOMPARE(control->mapTo(t.window.get(), QPoint(0, 0)),
                 designed.topLeft() + QPoint(0, bar->height()));
        // Labels take their size from their text, so only their position is compared.
        if (!qobject_cast<const QLabel *>(control))
            QCOMPARE(control->size(), designed.size());
    }
}

void TestTrainerWindow::everyMenuHasDistinctAccessKeys()
{
    TrainerFixture t;
    // Returns an empty string if the siblings' keys are distinct, and otherwise a message with the
    // text at fault, which the comparison with QString() then prints. Keys are compared in lower
    // case because Alt+G and Alt+g are the same key to the user. Distinctness matters among
    // siblings only: two menus may use the same letter. A separator, having no text, would be
    // reported as lacking a key.
    const auto keysOf = [](const QList<QAction *> &siblings) {
        QSet<QChar> keys;
        for (const QAction *a : siblings) {
            const QString text = a->text();
            // Only the first ampersand counts, and the character after it is the key: in "flip &2"
            // it is 2. A text that ends in an ampersand, or has a space or a second ampersand
            // after it, counts as having no key.
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            if (at < 0 || at + 1 >= text.size() || !text.at(at + 1).isLetterOrNumber())
                return QString("no access key in ") + text;
            if (keys.contains(text.at(at + 1).toLower()))
                return QString("a repeated access key in ") + text;
            keys.insert(text.at(at + 1).toLower());
        }
        return QString();
    };
    // The number of menus is checked before their contents, so that an empty menu bar cannot pass
    // by giving the loops nothing to look at.
    const QList<QAction *> top = t.window->menuBar()->actions();
    QCOMPARE(top.size(), 5);
    QCOMPARE(keysOf(top), QString());
    QStringList titles;
    for (const QAction *a : top) {
        titles << a->text();
        QCOMPARE(keysOf(a->menu()->actions()), QString());
    }
    QCOMPARE(titles, (QStringList{"&Game", "&Decks", "&Flip", "&Options", "&About"}));
    QCOMPARE(t.item("mnuflip2")->text(), "flip &2");
    QCOMPARE(t.item("mnudeck8")->text(), "&8 deck");
}

void TestTrainerWindow::screenReadersHearEveryLabelAndButton_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heard");
    // The label shows "Cards left:", but the colon is not to be read out; the same holds for
    // "Count:". The figures are expected just as they are shown.
    QTest::newRow("the cards-left caption") << "Label1"
                                            << "Cards left";
    QTest::newRow("the number of cards left") << "Label2"
                                              << "52";
    QTest::newRow("the count caption") << "Label3"
                                       << "Count";
    QTest::newRow("the count") << "Label4"
                               << "0";
    QTest::newRow("the timer status") << "Label5"
                                      << "Timer off";
    QTest::newRow("the Shuffle button") << "btnShuffle"
                                        << "Shuffle";
    QTest::newRow("the Flip button") << "btnFlip"
                                     << "Flip";
}

void TestTrainerWindow::screenReadersHearEveryLabelAndButton()
{
    QFETCH(QString, name);
    QFETCH(QString, heard);
    TrainerFixture t;
    QWidget *control = t.find<QWidget>(name);
    QVERIFY2(control, qPrintable(t.noSuch<QWidget>(name)));
    // The interface belongs to Qt's accessibility cache and must not be deleted here. Its name is
    // what a screen reader receives, which need not be the text on the screen.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), heard);
}

void TestTrainerWindow::focusStartsOnShuffleAndTabMovesBetweenTheButtons()
{
    TrainerFixture t;
    QCOMPARE(QApplication::focusWidget(), t.button("btnShuffle"));
    t.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), t.button("btnFlip"));
    // Shuffle and Flip are the only stops in the tab order, so a second Tab comes round to the
    // start. A third control that took the focus would break this line.
    t.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), t.button("btnShuffle"));
    t.key(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), t.button("btnFlip"));
    // The arrow keys move it between the buttons too.
    t.key(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), t.button("btnShuffle"));
    t.key(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), t.button("btnFlip"));
    // Down goes on to the next button and Up to the one before, although the two sit side by side.
    // With two buttons both wrap round: Down from Flip, the last, reaches Shuffle, and Up from
    // there reaches Flip again.
    t.key(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), t.button("btnShuffle"));
    t.key(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), t.button("btnFlip"));
}

void TestTrainerWindow::theKeyboardAloneRunsAWholeShoe_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("with Enter") << int(Qt::Key_Return);
    QTest::newRow("with the keypad's Enter") << int(Qt::Key_Enter);
    QTest::newRow("with the space bar") << int(Qt::Key_Space);
}

// One key does everything because the focus follows the work: to Flip after a shuffle, and back to
// Shuffle when the last card disables Flip. If either move failed, the next press would reach the
// wrong button or none.
void TestTrainerWindow::theKeyboardAloneRunsAWholeShoe()
{
    QFETCH(int, key);
    TrainerFixture t(inOrder(52));
    t.key(Qt::Key(key)); // Shuffle has the focus at start-up
    QCOMPARE(QApplication::focusWidget(), t.button("btnFlip"));
    for (int flip = 1; flip <= 52; ++flip) {
        QCOMPARE(QApplication::focusWidget(), t.button("btnFlip"));
        t.key(Qt::Key(key));
        // One card goes with each flip: 51 are left after the first and 0 after the fifty-second.
        // The count is compared with the drill's own at each step, so a label that lags behind is
        // caught where it starts.
        QCOMPARE(t.text("Label2"), QString::number(52 - flip));
        QCOMPARE(t.text("Label4"), QString::number(t.window->drill().RunningCount()));
    }
    // Over a complete deck the cards that add one and those that take one away balance, so the
    // count has to end where it began.
    QCOMPARE(t.text("Label4"), "0");
    QVERIFY(!t.button("btnFlip")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), t.button("btnShuffle"));
    t.key(Qt::Key(key)); // and the same key starts the next shoe
    QCOMPARE(t.text("Label2"), "52");
    QCOMPARE(QApplication::focusWidget(), t.button("btnFlip"));
}

void TestTrainerWindow::menusFollowTheirRules_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("cardsLeft");
    QTest::addColumn<bool>("flipEnabled");
    QTest::addColumn<bool>("flip3Enabled");
    QTest::addColumn<int>("decks");
    QTest::addColumn<int>("flipSize");

    // Steps are object names of menu items and buttons, used in order on a fresh window with one
    // deck, flip size 1 and 52 cards. An empty cardsLeft means that the label is blank, not that
    // it shows 0.
    QTest::newRow("a new number of decks empties the figure and disables Flip")
        << QStringList{"mnudeck4"} << "" << false << false << 4 << 1;
    QTest::newRow("Shuffle then deals the new shoe")
        << QStringList{"mnudeck4", "btnShuffle"} << "208" << true << false << 4 << 1;
    // Two decks are 104 cards, and one flip leaves 103. Had the repeated choice been treated as a
    // new one, the figure would be blank and Flip disabled.
    QTest::newRow("choosing the checked number of decks changes nothing")
        << QStringList{"mnudeck2", "btnShuffle", "btnFlip", "mnudeck2"} << "103" << true << false
        << 2 << 1;
    QTest::newRow("a new flip size keeps the figure but disables Flip")
        << QStringList{"btnFlip", "mnuflip2"} << "51" << false << false << 1 << 2;
    QTest::newRow("choosing the checked flip size changes nothing")
        << QStringList{"btnFlip", "mnuflip1"} << "51" << true << false << 1 << 1;
    QTest::newRow("three decks make flip 3 available")
        << QStringList{"mnudeck3"} << "" << false << true << 3 << 1;
    // Whether flip 3 is available depends on the path taken and not on the number of decks alone:
    // here it stays available with one deck, while with one deck at the start it is greyed.
    QTest::newRow("flip 3 can then be chosen and stays available")
        << QStringList{"mnudeck3", "mnuflip3", "mnudeck1"} << "" << false << true << 1 << 3;
    QTest::newRow("flip 4 greys flip 3 again")
        << QStringList{"mnudeck3", "mnuflip3", "mnuflip4"} << "" << false << false << 3 << 4;
    QTest::newRow("the checked 3 deck does not bring flip 3 back")
        << QStringList{"mnudeck3", "mnuflip4", "mnudeck3"} << "" << false << false << 3 << 4;
    // A choice acts only when it differs from the checked one. Going from 3 to 5 and back to 3 is
    // a real change, and so makes flip 3 available again, which the row before could not do.
    QTest::newRow("another number of decks and then 3 deck does")
        << QStringList{"mnudeck3", "mnuflip4", "mnudeck5", "mnudeck3"} << "" << false << true << 3
        << 4;
    QTest::newRow("a greyed flip 3 cannot be chosen")
        << QStringList{"mnuflip3"} << "52" << true << false << 1 << 1;
}

void TestTrainerWindow::menusFollowTheirRules()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, cardsLeft);
    QFETCH(bool, flipEnabled);
    QFETCH(bool, flip3Enabled);
    QFETCH(int, decks);
    QFETCH(int, flipSize);

    TrainerFixture t;
    if (const QString failed = t.play(steps); !failed.isEmpty())
        QFAIL(qPrintable(failed));
    QCOMPARE(t.text("Label2"), cardsLeft);
    QCOMPARE(t.button("btnFlip")->isEnabled(), flipEnabled);
    QCOMPARE(t.item("mnuflip3")->isEnabled(), flip3Enabled);
    QCOMPARE(t.window->drill().Decks(), decks);
    QCOMPARE(t.window->drill().FlipSize(), flipSize);
    // Compares each item with the expected choice, so that it fails both when the right item is
    // unchecked and when an earlier one has stayed checked.
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(t.item(QString("mnudeck%1").arg(n))->isChecked(), n == decks);
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(t.item(QString("mnuflip%1").arg(n))->isChecked(), n == flipSize);
}

// Both choices disable Flip while it has the focus. The focus must not slide over to Shuffle,
// where the next Enter would start a shoe that nobody asked for.
void TestTrainerWindow::choosingAnItemWhileFlipHasTheFocusLeavesNoFocus()
{
    for (const char *itemName : {"mnudeck2", "mnuflip2"}) {
        TrainerFixture t;
        t.click("btnShuffle");
        QCOMPARE(QApplication::focusWidget(), t.button("btnFlip"));
        t.choose(itemName);
        QVERIFY(QApplication::focusWidget() != t.button("btnFlip"));
        QVERIFY(QApplication::focusWidget() != t.button("btnShuffle"));
        t.key(Qt::Key_Return); // nothing is pressed
        // Shows that Enter did nothing: a press of Shuffle with two decks would have put 104 here.
        // A new flip size leaves the figure alone, so 52 stays.
        QCOMPARE(t.text("Label2"), itemName == QLatin1String("mnudeck2") ? "" : "52");
        t.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), t.button("btnShuffle"));
    }
}

// The rows give what happens before Alt, while it is down and after its release. The menu bar may
// take the keyboard only if nothing but Alt itself happened in between; an earlier Super key must
// not change that in either direction.
void TestTrainerWindow::anAltCombinationTheDesktopTookLeavesTheKeyboardWhereItWas_data()
{
    QTest::addColumn<int>("super");
    QTest::addColumn<int>("whileAltDown");
    QTest::addColumn<int>("afterAlt");
    QTest::addColumn<bool>("menuBarTakesTheKeyboard");
    QTest::newRow("Alt alone gives the menu bar the keyboard")
        << int(NoSuper) << int(Nothing) << int(Nothing) << true;
    QTest::newRow("Alt whose combination maximised the window leaves it on Shuffle")
        << int(NoSuper) << int(Maximized) << int(Nothing) << false;
    // mutter on Wayland: Alt+F10 maximises; Alt+F5 on a normal window does nothing visible.
    QTest::newRow("a key whose press the desktop took, released after Alt, leaves it on Shuffle")
        << int(NoSuper) << int(Nothing) << int(OtherKeyReleased) << false;
    QTest::newRow("and so it does released before Alt")
        << int(NoSuper) << int(OtherKeyReleased) << int(Nothing) << false;
    QTest::newRow("and so does mutter's Alt+F10, which does both")
        << int(NoSuper) << int(Maximized) << int(OtherKeyReleased) << false;
    QTest::newRow("a Super tap leaves Alt alone giving the menu bar the keyboard")
        << int(SuperTapped) << int(Nothing) << int(Nothing) << true;
    QTest::newRow("so does a Super whose release the desktop took")
        << int(SuperReleaseTaken) << int(Nothing) << int(Nothing) << true;
    QTest::newRow("after a Super tap, mutter's Alt+F10 leaves the keyboard on Flip")
        << int(SuperTapped) << int(Maximized) << int(OtherKeyReleased) << false;
    QTest::newRow("after a Super whose release the desktop took, so does it")
        << int(SuperReleaseTaken) << int(Maximized) << int(OtherKeyReleased) << false;
}

void TestTrainerWindow::anAltCombinationTheDesktopTookLeavesTheKeyboardWhereItWas()
{
    QFETCH(int, super);
    QFETCH(int, whileAltDown);
    QFETCH(int, afterAlt);
    QFETCH(bool, menuBarTakesTheKeyboard);

    TrainerFixture t;
    // Keys as the platform delivers them, through the window, with the menu bar's Alt handling.
    QWindow *window = t.window->windowHandle();
    QVERIFY(window);
    // The modifiers are passed in because the same release arrives with Alt held in one row and
    // without it in another. No press of F10 is sent: the desktop kept it, and the lone release is
    // the only trace that the window sees.
    const auto happen = [&](int what, Qt::KeyboardModifiers held) {
        if (what == Maximized)
            t.window->setWindowState(Qt::WindowMaximized);
        else if (what == OtherKeyReleased)
            QTest::keyRelease(window, Qt::Key_F10, held);
    };
    QCOMPARE(QApplication::focusWidget(), t.button("btnShuffle"));
    // The press carries the Meta modifier and the release does not. When the desktop takes the
    // release, the window is left with a press that has no end, and the Enter after it must still
    // work as a plain Enter.
    if (super != NoSuper) {
        QTest::keyPress(window, Qt::Key_Meta, Qt::MetaModifier);
        if (super == SuperTapped)
            QTest::keyRelease(window, Qt::Key_Meta, Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), t.button("btnShuffle"));
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t.button("btnFlip"));
    }
    // Remembered before Alt goes down, because it is Shuffle in the rows without Super and Flip in
    // those with it, and the keyboard has to come back to that same button.
    QWidget *focused = QApplication::focusWidget();
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    happen(whileAltDown, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
    happen(afterAlt, Qt::NoModifier);
    QCOMPARE(qobject_cast<QMenuBar *>(QApplication::focusWidget()) != nullptr,
             menuBarTakesTheKeyboard);
    if (menuBarTakesTheKeyboard)
        return;
    QCOMPARE(QApplication::focusWidget(), focused);
    // Focus alone does not settle it: a menu bar with a highlighted item would still look as if it
    // had the keyboard.
    QVERIFY(!t.window->menuBar()->activeAction());
    // Enter presses the button that had the keyboard: Shuffle, and then Flip; or Flip at once.
    if (focused == t.button("btnShuffle")) {
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t.button("btnFlip"));
    }
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(t.text("Label2"), "51");
}

void TestTrainerWindow::theHiddenCountKeepsCounting()
{
    // Hides the count over two flips and shows it again: 2 means that both cards were counted
    // while hidden. The third flip makes it 3, so the 0 at the end can only come from the shuffle.
    TrainerFixture t(inOrder(3)); // 2c, 2d, 2h: +3
    t.choose("mnuCount");
    QVERIFY(!t.item("mnuCount")->isChecked());
    QVERIFY(!t.label("Label4")->isVisible());
    QVERIFY(t.label("Label3")->isVisible());
    t.click("btnFlip");
    t.click("btnFlip");
    t.choose("mnuCount");
    QVERIFY(t.label("Label4")->isVisible());
    QCOMPARE(t.text("Label4"), "2");
    t.click("btnFlip");
    t.choose("mnuCount");
    t.click("btnShuffle"); // resets the count unseen
    QVERIFY(!t.label("Label4")->isVisible());
    QCOMPARE(t.text("Label4"), "0");
}

// The fixture keeps the window object after it is closed, which is why its drill and timer can
// still be asked. The timer is set running first; without that, finding it stopped at the end
// would prove nothing.
void TestTrainerWindow::exitClosesTheWindowAndFreesTheShoe()
{
    TrainerFixture t;
    t.choose("mnuTimer");
    t.click("btnFlip"); // starts the timer
    QVERIFY(t.window->timer()->isEnabled());
    t.choose("Exit1");
    QVERIFY(!t.window->isVisible());
    QVERIFY(t.window->drill().Shoe().empty());
    QVERIFY(!t.window->timer()->isEnabled());
}

void TestTrainerWindow::theTableStartsWithTheBackInSlotOne()
{
    TrainerFixture t;
    const QImage client = t.client();
    const QColor window = t.window->palette().color(QPalette::Window);
    QVERIFY(showsPicture(client, CardSheet::BackIndex, 1));
    // The corner pixels are not part of the card's picture: they keep what was there before, which
    // at the start is the window's colour. After a shuffle it is the card area's colour instead.
    for (const QPoint corner : corners(1))
        QCOMPARE(pixel(client, corner), window);
    for (int slot = 2; slot <= 4; ++slot) {
        const QPoint o = CardTable::slotPosition(slot);
        // The middle of the slot and a point just inside its corner, so that neither a card nor a
        // thin outline goes unnoticed.
        QCOMPARE(pixel(client, o + QPoint(36, 48)), window);
        QCOMPARE(pixel(client, o + QPoint(1, 1)), window);
    }
}

void TestTrainerWindow::aShuffleClearsTheCardAreaToTheMenuColour()
{
    // Four cards are laid out first so that the second shuffle has something to clear in all four
    // slots.
    TrainerFixture t(inOrder(4));
    t.choose("mnuflip4");
    t.click("btnShuffle");
    t.click("btnFlip");
    t.click("btnShuffle");
    const QImage client = t.client();
    const QColor menu = CardTable::cardAreaColour();
    const QColor window = t.window->palette().color(QPalette::Window);
    // If the two colours were equal in the desktop's palette, the checks below could not tell a
    // cleared area from an untouched one.
    QVERIFY(menu != window);
    QVERIFY(showsPicture(client, CardSheet::BackIndex, 1));
    for (const QPoint corner : corners(1))
        QCOMPARE(pixel(client, corner), menu);
    // The whole card area but slot 1, and nothing beyond it.
    const QRect area = CardTable::Area;
    // Slot 1 is left out of the scan since the card back lies there; its picture and corners are
    // checked above. The size is that of a whole card, 73 by 97.
    const QRect slot1(CardTable::slotPosition(1), QSize(73, 97));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!slot1.contains(x, y) && pixel(client, {x, y}) != menu)
                QFAIL(qPrintable(QString("not cleared at %1,%2").arg(x).arg(y)));
        }
    }
    // One point past each side of the area, right, below, left and above, so that a fill which
    // runs over the edge is caught.
    QCOMPARE(pixel(client, {349, 100}), window);
    QCOMPARE(pixel(client, {100, 159}), window);
    QCOMPARE(pixel(client, {4, 100}), window);
    QCOMPARE(pixel(client, {100, 39}), window);
}

void TestTrainerWindow::facesKeepWhatTheirCornersCovered()
{
    // The ace of spades (position 51) has square black corners; the two of clubs after it
    // keeps them.
    TrainerFixture t({51, 0});
    t.click("btnFlip");
    QImage client = t.client();
    QVERIFY(showsPicture(client, 51, 1));
    // Black here is the ace's own doing. The next face leaves these pixels alone, so they stay
    // black under the two of clubs until the shuffle fills the area.
    for (const QPoint corner : corners(1))
        QCOMPARE(pixel(client, corner), QColor(Qt::black));
    t.click("btnFlip");
    client = t.client();
    QVERIFY(showsPicture(client, 0, 1));
    for (const QPoint corner : corners(1))
        QCOMPARE(pixel(client, corner), QColor(Qt::black));
    t.click("btnShuffle");
    client = t.client();
    for (const QPoint corner : corners(1))
        QCOMPARE(pixel(client, corner), CardTable::cardAreaColour());
}

namespace {

// The client's picture with the buttons blanked: Windows' style pulses the focused button, which
// Enter presses, for as long as the window is active.
QImage withoutButtons(const TrainerFixture &t, QImage client)
{
    // The image is a copy of the caller's, so the picture passed in stays as it was. The colour
    // does not matter, as long as both pictures in a comparison get the same one in the same
    // places.
    QPainter painter(&client);
    for (const char *name : {"btnShuffle", "btnFlip"}) {
        const QWidget *button = t.button(QLatin1String(name));
        painter.fillRect(
            QRect(button->mapTo(t.widget(QStringLiteral("client")), QPoint()), button->size()),
            Qt::magenta);
    }
    return client;
}

} // namespace

void TestTrainerWindow::aRepaintShowsTheSamePixelsAgain()
{
    // A position counts among the cards still in the shoe. After 45 and 0 are drawn, 50 cards are
    // left and position 49 is the last, card 51. Position 20 is then card 21, because card 0 below
    // it is gone while 45 and 51 lie above it.
    TrainerFixture t({45, 0, 49, 20});
    t.choose("mnuflip4");
    t.click("btnShuffle");
    t.click("btnFlip");
    const QImage before = t.client();
    QVERIFY(showsPicture(before, 45, 1));
    QVERIFY(showsPicture(before, 21, 4));

    t.window->showMinimized();
    QTest::qWait(20);
    t.window->showNormal();
    // The picture is taken only once the window is on the screen again, since restoring it takes
    // the desktop some time.
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    t.window->repaint();
    QCOMPARE(withoutButtons(t, t.client()), withoutButtons(t, before));
    // Painting must not deal: 52 less the one flip of four is 48, however often the window is
    // drawn.
    QCOMPARE(t.text("Label2"), "48");

    t.window->resize(200, 120); // uncovers and repaints parts when made larger again
    t.window->resize(600, 400);
    QCOMPARE(withoutButtons(t, t.client()), withoutButtons(t, before));
    // Beyond the designed area, plain window colour.
    const QImage whole = t.client(true);
    const QColor window = t.window->palette().color(QPalette::Window);
    QCOMPARE(pixel(whole, {whole.width() - 1, whole.height() - 1}), window);
    QCOMPARE(pixel(whole, {500, 100}), window);
}

void TestTrainerWindow::theShortLastFlipBlanksItsEmptySlots()
{
    TrainerFixture t(inOrder(52));
    // The detour by three decks is the only way to flip 3 with one deck: the item is greyed at the
    // start, becomes available with three decks and stays chosen when going back to one.
    t.choose("mnudeck3");
    t.choose("mnuflip3");
    t.choose("mnudeck1");
    t.click("btnShuffle");
    // Seventeen flips of three take 51 of the 52 cards, which leaves one card for three slots.
    for (int flip = 0; flip < 17; ++flip)
        t.click("btnFlip");
    QCOMPARE(t.text("Label2"), "1");
    t.click("btnFlip"); // only the ace of spades is left
    const QImage client = t.client();
    QVERIFY(showsPicture(client, 51, 1));
    for (const int slot : {2, 3}) {
        const QPoint o = CardTable::slotPosition(slot);
        // Two opposite corners and the middle. The corners count because a face does not paint its
        // own, so blanking has to fill the whole slot.
        for (const QPoint p : {o, o + QPoint(36, 48), o + QPoint(72, 96)})
            QCOMPARE(pixel(client, p), CardTable::cardAreaColour());
    }
    QCOMPARE(t.text("Label2"), "0");
    QCOMPARE(t.text("Label4"), "0");
    QVERIFY(t.window->drill().FlipCards() == CardList{"as"});
    QVERIFY(!t.button("btnFlip")->isEnabled());
}

void TestTrainerWindow::aSmallerWindowScrollsAndALargerOneMovesNothing()
{
    TrainerFixture t;
    auto *scroller = qobject_cast<QScrollArea *>(t.window->centralWidget());
    QVERIFY(scroller);
    // Taken before any resizing, relative to the button's parent, and compared once the window has
    // been made smaller and then larger.
    const QRect flip = t.button("btnFlip")->geometry();
    t.window->resize(300, 150);
    // The layout reacts to a resize only when events are processed, so this waits for the scroll
    // bar instead of looking once.
    QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
    QVERIFY(scroller->verticalScrollBar()->isVisible());
    t.window->resize(800, 500);
    QTRY_VERIFY(!scroller->horizontalScrollBar()->isVisible());
    QCOMPARE(t.button("btnFlip")->geometry(), flip);
    QCOMPARE(t.widget("client")->pos(), QPoint(0, 0));
    // A fraction of a pixel short, as a fractional scale factor leaves it, shows no scroll bars.
    t.window->resize(TFCounting::ClientSize.width() - 1, t.window->height() -
                                                             t.window->centralWidget()->height() +
                                                             TFCounting::ClientSize.height() - 1);
    // Waits until the new size has arrived. Checked any sooner, the scroll bars would be those of
    // the larger window before it, and the test would pass without having tried the size in
    // question.
    QTRY_COMPARE(t.window->centralWidget()->width(), TFCounting::ClientSize.width() - 1);
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QVERIFY(!scroller->verticalScrollBar()->isVisible());
}

void TestTrainerWindow::figuresFitTheirPlaces()
{
    // Position 1000 is beyond any shoe and is clamped to its last card. Twenty aces at minus one
    // each give -20, so the labels are measured with three characters in both the number of cards
    // left and the count.
    TrainerFixture t(std::vector<std::int32_t>(20, 1000)); // always the last card: aces first
    for (int n = 2; n <= 8; ++n) {
        t.choose(QString("mnudeck%1").arg(n));
        t.click("btnShuffle");
    }
    QCOMPARE(t.text("Label2"), "416");
    for (int flip = 0; flip < 20; ++flip)
        t.click("btnFlip");
    QCOMPARE(t.text("Label4"), "-20");
    // A label grows with its text, so its right edge has to stay short of the next label's left
    // one. Checked only now, when the figures are at their widest in this test.
    QVERIFY(t.label("Label2")->geometry().right() < t.label("Label3")->x());
    QVERIFY(t.label("Label4")->geometry().right() < t.label("Label5")->x());
    QVERIFY(t.label("Label5")->geometry().right() < TFCounting::ClientSize.width());
    QCOMPARE(t.label("Label2")->font().pixelSize(), 11);
    QVERIFY(t.label("Label2")->font().bold());
    QCOMPARE(t.button("btnFlip")->font().pixelSize(), 13);
    QVERIFY(t.button("btnFlip")->font().bold());
    for (const char *name : {"btnShuffle", "btnFlip"}) {
        const QPushButton *b = t.button(name);
        // Keeps at least 8 pixels of the button's width free of text, for its frame, with whatever
        // font the desktop supplies in the given size.
        QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) < b->width() - 8);
    }
}

// Widgets need a QApplication, which this macro creates before it runs the tests. The include
// after it brings in the meta-object code for the class, which moc writes because Q_OBJECT stands
// in a source file.
QTEST_MAIN(TestTrainerWindow)
#include "tst_trainerwindow.moc"
