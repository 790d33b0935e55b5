#include "accessibleroles.h"
#include "announcer.h"
#include "trainerfixture.h"

#include <QAccessible>
#include <QMenu>
#include <QRegularExpression>
#include <QShowEvent>

#include <functional>

namespace {

// Counts the times a widget appears, which is when a screen reader reads a notification.
class ShowCounter : public QObject
{
public:
    using QObject::QObject;
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every name, description and value in the tree below an interface, as a reader may read them.
QStringList everyText(QAccessibleInterface *node)
{
    QStringList texts;
    for (const QAccessible::Text t :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        texts << node->text(t);
    for (int i = 0; i < node->childCount(); ++i)
        texts << everyText(node->child(i));
    return texts;
}

// The window's announcer, with nothing said yet, and a screen reader listening or not: the
// headless platform has none. Null when the window has no announcer.
Announcer *announcerOf(const TrainerFixture &t, bool listening)
{
    announce(t.window.get(), QString());
    auto *announcer = t.window->findChild<Announcer *>();
    if (announcer)
        announcer->setListeningCheck([listening] { return listening; });
    return announcer;
}

} // namespace

using Step = std::function<void(TrainerFixture &)>;
Q_DECLARE_METATYPE(Step)

class TestSpokenWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void thePanelsAreGroupsAndTheTableAPicture();
    void theTableIsNamedAfterTheCardsItShows();
    void eachChangeIsSpokenOnceAndKeptOnBothButtons_data();
    void eachChangeIsSpokenOnceAndKeptOnBothButtons();
    void withNobodyListeningNothingAppears();
    void aHiddenCountIsHiddenFromEveryReader_data();
    void aHiddenCountIsHiddenFromEveryReader();
};

void TestSpokenWindow::initTestCase()
{
    installAccessibleRoles(); // as start-up does
}

void TestSpokenWindow::thePanelsAreGroupsAndTheTableAPicture()
{
    TrainerFixture t;
    QCOMPARE(accessible(t.widget(QStringLiteral("Panel1")))->role(), QAccessible::Grouping);
    QCOMPARE(accessible(t.widget(QStringLiteral("Panel2")))->role(), QAccessible::Grouping);
    QCOMPARE(accessible(t.widget(QStringLiteral("CardTable")))->role(), QAccessible::Graphic);
}

void TestSpokenWindow::theTableIsNamedAfterTheCardsItShows()
{
    TrainerFixture t(inOrder(52));
    QAccessibleInterface *table = accessible(t.widget(QStringLiteral("CardTable")));
    QCOMPARE(table->text(QAccessible::Name), "card back");
    t.choose("mnudeck3");
    t.choose("mnuflip3");
    t.choose("mnudeck1");
    t.click("btnShuffle");
    QCOMPARE(table->text(QAccessible::Name), "card back");
    t.click("btnFlip");
    QCOMPARE(table->text(QAccessible::Name), "two of clubs, two of diamonds, two of hearts");
    for (int flip = 1; flip < 18; ++flip)
        t.click("btnFlip");
    // The short last flip: its empty slots are not named.
    QCOMPARE(table->text(QAccessible::Name), "ace of spades");
    t.click("btnShuffle");
    QCOMPARE(table->text(QAccessible::Name), "card back");
}

void TestSpokenWindow::eachChangeIsSpokenOnceAndKeptOnBothButtons_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("spoken");
    // The button the change moves the focus to, which a screen reader reads with the change;
    // empty where the focus stays and the notification speaks it.
    QTest::addColumn<QString>("readAt");
    const auto flipOnce = [](TrainerFixture &t) {
        t.click("btnShuffle");
        t.click("btnFlip");
    };
    QTest::newRow("a shuffle says the size of the shoe")
        << Step([](TrainerFixture &t) { t.click("btnShuffle"); }) << "shuffled, 52 cards"
        << "btnFlip";
    QTest::newRow("a flip says its card, the cards left and the count")
        << Step(flipOnce) << "two of clubs, 51 left, count plus 1"
        << "";
    QTest::newRow("a flip with the count hidden leaves the count out")
        << Step([flipOnce](TrainerFixture &t) {
               t.choose("mnuCount");
               flipOnce(t);
           })
        << "two of clubs, 51 left"
        << "";
    QTest::newRow("showing the count says it") << Step([flipOnce](TrainerFixture &t) {
        t.choose("mnuCount");
        flipOnce(t);
        t.choose("mnuCount");
    }) << "count plus 1"
                                               << "";
    QTest::newRow("hiding the count says so")
        << Step([](TrainerFixture &t) { t.choose("mnuCount"); }) << "count hidden"
        << "";
    QTest::newRow("hiding the count from the keyboard is read with the button it returns to")
        << Step([](TrainerFixture &t) {
               QTest::keyClick(t.window.get(), Qt::Key_O, Qt::AltModifier);
               if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                   QTest::keyClick(menu, Qt::Key_S);
           })
        << "count hidden"
        << "btnShuffle";
    QTest::newRow("a number of decks waits for a shuffle")
        << Step([](TrainerFixture &t) { t.choose("mnudeck4"); })
        << "4 decks, Flip waits for a shuffle"
        << "";
    QTest::newRow("a flip size waits for a shuffle")
        << Step([](TrainerFixture &t) { t.choose("mnuflip2"); })
        << "2 cards a flip, Flip waits for a shuffle"
        << "";
    QTest::newRow("the timer switched on")
        << Step([](TrainerFixture &t) { t.choose("mnuTimer"); }) << "timer on, from the next flip"
        << "";
    QTest::newRow("the timer switched off") << Step([](TrainerFixture &t) {
        t.choose("mnuTimer");
        t.choose("mnuTimer");
    }) << "timer off"
                                            << "";
    QTest::newRow("the last flip of a shoe says it is finished")
        << Step([](TrainerFixture &t) {
               t.choose("mnuflip4");
               t.click("btnShuffle");
               for (int flip = 0; flip < 13; ++flip)
                   t.click("btnFlip");
           })
        << "ace of clubs, ace of diamonds, ace of hearts, ace of spades, 0 left, count 0, "
           "shoe finished"
        << "btnShuffle";
    QTest::newRow("the last flip of a timed shoe says its seconds")
        << Step([](TrainerFixture &t) {
               t.choose("mnuflip4");
               t.choose("mnuTimer");
               t.click("btnShuffle");
               t.click("btnFlip");
               for (int tick = 0; tick < 95; ++tick)
                   t.window->Timer1Timer();
               for (int flip = 1; flip < 13; ++flip)
                   t.click("btnFlip");
           })
        << "ace of clubs, ace of diamonds, ace of hearts, ace of spades, 0 left, count 0, "
           "shoe finished in 95 seconds"
        << "btnShuffle";
    QTest::newRow("an hour says very slowly") << Step([flipOnce](TrainerFixture &t) {
        t.choose("mnuTimer");
        flipOnce(t);
        for (int tick = 0; tick < 3600; ++tick)
            t.window->Timer1Timer();
    }) << "very slowly: an hour has passed, the timer stopped"
                                              << "";
}

void TestSpokenWindow::eachChangeIsSpokenOnceAndKeptOnBothButtons()
{
    QFETCH(Step, step);
    QFETCH(QString, spoken);
    QFETCH(QString, readAt);
    TrainerFixture t(inOrder(52));
    Announcer *announcer = announcerOf(t, true);
    QVERIFY(announcer);
    QVERIFY(t.active);
    step(t);
    QCOMPARE(t.button("btnFlip")->accessibleDescription(), spoken);
    QCOMPARE(t.button("btnShuffle")->accessibleDescription(), spoken);
    QCOMPARE(accessible(announcer)->role(), QAccessible::Notification);
    if (readAt.isEmpty()) {
        QCOMPARE(accessible(announcer)->text(QAccessible::Name), spoken);
        QVERIFY(announcer->isVisible());
        QCOMPARE(announcer->size(), QSize(0, 0));
    } else {
        // Read once, with the button the focus arrives at; the notification stays as it was.
        QCOMPARE(QApplication::focusWidget(), t.button(readAt));
        QVERIFY(accessible(announcer)->text(QAccessible::Name) != spoken);
    }

    // Each announcement appears anew, even with the same words.
    ShowCounter counter;
    announcer->installEventFilter(&counter);
    announce(t.window.get(), spoken);
    QCOMPARE(counter.shows, 1);
}

void TestSpokenWindow::withNobodyListeningNothingAppears()
{
    TrainerFixture t(inOrder(52));
    Announcer *announcer = announcerOf(t, false);
    QVERIFY(announcer);
    ShowCounter counter;
    announcer->installEventFilter(&counter);
    t.click("btnFlip");
    QCOMPARE(counter.shows, 0);
    QVERIFY(!announcer->isVisible());
    // What a screen reader that connects later finds: the last words, on the buttons too.
    QCOMPARE(accessible(announcer)->text(QAccessible::Name), "two of clubs, 51 left, count plus 1");
    QCOMPARE(t.button("btnFlip")->accessibleDescription(), "two of clubs, 51 left, count plus 1");
}

void TestSpokenWindow::aHiddenCountIsHiddenFromEveryReader_data()
{
    QTest::addColumn<QStringList>("whileHidden");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("hidden after a flip") << QStringList() << "1";
    QTest::newRow("flips made while it is hidden") << QStringList{"btnFlip", "btnFlip"} << "3";
    QTest::newRow("the shoe finished while it is hidden") << QStringList{"flipToEnd"} << "0";
    QTest::newRow("a new shoe while it is hidden") << QStringList{"btnShuffle", "btnFlip"} << "1";
}

void TestSpokenWindow::aHiddenCountIsHiddenFromEveryReader()
{
    QFETCH(QStringList, whileHidden);
    QFETCH(QString, shownAgain);
    TrainerFixture t(inOrder(60)); // twos first: each of the first four flips counts plus 1
    QLabel *count = t.label("Label4");
    QAccessibleInterface *figure = accessible(count);
    QCOMPARE(figure->role(), QAccessible::StaticText);
    t.click("btnFlip");
    t.choose("mnuCount");
    QCOMPARE(t.play(whileHidden), QString());

    // Hidden: neither showing nor visible, nameless, and no text of the window carries the
    // count, in the words an announcement or a description would give it.
    QVERIFY(figure->state().invisible);
    QCOMPARE(figure->text(QAccessible::Name), QString());
    static const QRegularExpression countWords(QStringLiteral("count (plus |minus )?[0-9]"));
    const QStringList texts = everyText(accessible(t.window.get()));
    QCOMPARE(texts.filter(countWords), QStringList());

    // Shown again: visible, in its place, named after the count as it stands now.
    t.choose("mnuCount");
    QVERIFY(!figure->state().invisible);
    QCOMPARE(figure->text(QAccessible::Name), shownAgain);
    QCOMPARE(figure->rect().size(), count->size());
    QCOMPARE(figure->rect().topLeft(), count->mapToGlobal(QPoint(0, 0)));
}

QTEST_MAIN(TestSpokenWindow)
#include "tst_spokenwindow.moc"
