#include "accessibleroles.h"
#include "announcer.h"
#include "productinfo.h"
#include "trainerfixture.h"
#include "uabout.h"

#include <QAccessible>
#include <QAccessibleBridgePlugin>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QtPlugin>

#include <functional>

namespace {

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

// What a screen reader is told without the focus moving, in order: from Qt 6.8 an announcement,
// before it a notification that appears, with its name.
struct Heard
{
    QString words;
    const QObject *from = nullptr; // the window it speaks for
    bool polite = false;           // said after what is being said, not cutting it short
};

QList<Heard> &heard()
{
    static QList<Heard> all;
    return all;
}

// Hears what the window hands Qt's accessibility as the desktop's bridge to a screen reader does,
// whether a screen reader listens or not.
class Listener : public QAccessibleBridge
{
public:
    void setRootObject(QAccessibleInterface *) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent *event) override
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            const auto *announcement = static_cast<const QAccessibleAnnouncementEvent *>(event);
            heard().append(
                {announcement->message(), announcement->object(),
                 announcement->politeness() == QAccessible::AnnouncementPoliteness::Polite});
        }
#endif
        QAccessibleInterface *shown = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && shown &&
            shown->role() == QAccessible::Notification)
            heard().append({shown->text(QAccessible::Name),
                            static_cast<QWidget *>(event->object())->window(), false});
    }
};

} // namespace

// Qt's accessibility loads the listener as it loads a desktop's bridges.
class ListenerPlugin : public QAccessibleBridgePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "listener.json")

public:
    // Qt keeps a bridge until the program ends and never deletes it.
    QAccessibleBridge *create(const QString &) override
    {
        static Listener listener;
        return &listener;
    }
};
Q_IMPORT_PLUGIN(ListenerPlugin)

namespace {

// Stands in for a screen reader that listens, or for none (the headless platform has none), and
// forgets what was heard so far. Qt 6.8's announcement goes out whoever listens; before it, the
// window's notification appears only while a screen reader listens.
void listen(const TrainerFixture &t, bool listening)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    announce(t.window.get(), QString());
    if (auto *announcer = t.window->findChild<Announcer *>()) {
        announcer->setListeningCheck([listening] { return listening; });
#ifdef Q_OS_WIN
        // Qt 6.4's UI Automation bridge hands a bridge plugin nothing, and the notification goes
        // to UI Automation past Qt: heard as it is handed over.
        announcer->setSpeech([](QWidget *announcer, const QString &text) {
            announcer->setAccessibleName(text);
            heard().append({text, announcer->window(), true});
        });
#endif
    }
#else
    Q_UNUSED(t);
    Q_UNUSED(listening);
#endif
    heard().clear();
}

// From Qt 6.8 a change is said by the focused button's new description where one of the buttons
// has the focus, and announced where none has.
constexpr bool SaidAsFocusedDescription = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

QStringList wordsHeard()
{
    QStringList words;
    for (const Heard &h : heard())
        words << h.words;
    return words;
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
    void theAboutBoxIsReadAsOneTextThenOK();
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

void TestSpokenWindow::theAboutBoxIsReadAsOneTextThenOK()
{
    TFAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QAccessibleInterface *box = accessible(&about);
    QCOMPARE(box->role(), QAccessible::Dialog);
    QCOMPARE(box->text(QAccessible::Name), "About ");
    // Nothing of the box's own but its title: a description would be read after the text again.
    QCOMPARE(box->text(QAccessible::Description), QString());
    // Its labels, too short to be read one by one as it opens, are read as the one label of the
    // panel that holds them, in reading order; a review reads each of them where it stands.
    const auto *address = about.findChild<QLabel *>(QStringLiteral("Label1"));
    QAccessibleInterface *text = accessible(about.findChild<QWidget *>(QStringLiteral("Panel1")));
    QCOMPARE(text->role(), QAccessible::StaticText);
    const QString name = QLatin1String(ProductInfo::Name);
    const QString version = QStringLiteral("Version ") + QLatin1String(ProductInfo::Version);
    QCOMPARE(text->text(QAccessible::Name), name + ", " + version + ", " + address->text());
    QStringList lines;
    for (int i = 0; i < text->childCount(); ++i)
        lines << text->child(i)->text(QAccessible::Name);
    QCOMPARE(lines, QStringList({name + ' ', version, address->text()}));
    // Then the focused OK button, the only other control.
    QCOMPARE(box->childCount(), 2);
    QCOMPARE(box->focusChild()->text(QAccessible::Name), "OK");
    QCOMPARE(box->focusChild()->role(), QAccessible::Button);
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
    QTest::newRow("a shuffle of four decks says 208 cards") << Step([](TrainerFixture &t) {
        t.choose("mnudeck4");
        t.click("btnShuffle");
    }) << "shuffled, 208 cards"
                                                            << "btnFlip";
    QTest::newRow("a number of decks waits for a shuffle")
        << Step([](TrainerFixture &t) { t.choose("mnudeck4"); })
        << "4 decks, Flip waits for a shuffle"
        << "";
    QTest::newRow("one deck chosen again is one deck") << Step([](TrainerFixture &t) {
        t.choose("mnudeck2");
        t.choose("mnudeck1");
    }) << "1 deck, Flip waits for a shuffle"
                                                       << "";
    QTest::newRow("a number of decks chosen while Flip had the focus, which then leaves it")
        << Step([](TrainerFixture &t) {
               t.click("btnShuffle");
               t.choose("mnudeck2");
           })
        << "2 decks, Flip waits for a shuffle"
        << "";
    QTest::newRow("a flip size waits for a shuffle")
        << Step([](TrainerFixture &t) { t.choose("mnuflip2"); })
        << "2 cards a flip, Flip waits for a shuffle"
        << "";
    QTest::newRow("one card a flip chosen again is one card") << Step([](TrainerFixture &t) {
        t.choose("mnuflip2");
        t.choose("mnuflip1");
    }) << "1 card a flip, Flip waits for a shuffle"
                                                              << "";
    QTest::newRow("three cards a flip, once three decks allow it") << Step([](TrainerFixture &t) {
        t.choose("mnudeck3");
        t.choose("mnuflip3");
    }) << "3 cards a flip, Flip waits for a shuffle"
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
    QVERIFY(t.active);
    listen(t, true);
    step(t);
    QCOMPARE(t.button("btnFlip")->accessibleDescription(), spoken);
    QCOMPARE(t.button("btnShuffle")->accessibleDescription(), spoken);
    const QWidget *focus = QApplication::focusWidget();
    if (SaidAsFocusedDescription && readAt.isEmpty() &&
        (focus == t.button("btnFlip") || focus == t.button("btnShuffle"))) {
        // The focused button's new description says it, which a screen reader that hears
        // announcements (Orca 45.2 on) speaks; nothing else says it.
        QVERIFY(heard().isEmpty() || heard().last().words != spoken);
    } else if (readAt.isEmpty()) {
        QVERIFY(!heard().isEmpty());
        QCOMPARE(heard().last().words, spoken);
        QCOMPARE(heard().last().from, t.window.get());
    } else {
        // Read once, with the button the focus arrives at; nothing else says it.
        QCOMPARE(QApplication::focusWidget(), t.button(readAt));
        QVERIFY(heard().isEmpty() || heard().last().words != spoken);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Polite, as a notification was; and no notification widget besides, which Orca 48 would
    // say again.
    for (const Heard &h : heard())
        QVERIFY(h.polite);
    QVERIFY(!t.window->findChild<QWidget *>(QStringLiteral("announcer")));
#else
    QWidget *announcer = t.window->findChild<QWidget *>(QStringLiteral("announcer"));
    QVERIFY(announcer);
    QCOMPARE(accessible(announcer)->role(), QAccessible::Notification);
    QCOMPARE(announcer->size(), QSize(0, 0));
#endif

    // Each announcement is said anew, even with the same words.
    heard().clear();
    announce(t.window.get(), spoken);
    QCOMPARE(wordsHeard(), QStringList{spoken});
}

void TestSpokenWindow::withNobodyListeningNothingAppears()
{
    TrainerFixture t(inOrder(52));
    listen(t, false);
    t.click("btnFlip");
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Showing the notification again only costs a flip time when nobody hears it.
    QVERIFY(heard().isEmpty());
    const QWidget *announcer = t.window->findChild<QWidget *>(QStringLiteral("announcer"));
    QVERIFY(announcer);
    QVERIFY(!announcer->isVisible());
    // What a screen reader that connects later finds: the last words.
    QCOMPARE(announcer->accessibleName(), "two of clubs, 51 left, count plus 1");
#else
    // Nothing to show: an announcement goes to Qt, which passes it on only to a listener.
    QVERIFY(!t.window->findChild<QWidget *>(QStringLiteral("announcer")));
#endif
    // Kept on the buttons for where-am-I.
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
