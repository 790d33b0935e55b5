/*
 * Checks how the program meets its desktop: access keys in menus, start-up words and environment
 * variables, the switchable timer and the lock on maximising. Tables of rows feed the checks of
 * pure input and output, while the timer and window tests run a real event loop. The environment
 * tests work on a map built in memory: desktopEnvironment makes it, StartupEnvironment judges it,
 * and changesFrom reduces the result to the differences a row lists.
 */
#include "informationrequest.h"
#include "maximizelock.h"
#include "menuaccesskeys.h"
#include "showcommand.h"
#include "startupenvironment.h"
#include "switchtimer.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A show command by its name, in a failed comparison.
char *toString(ShowCommand command)
{
    // Qt Test frees the returned text with delete[], so each path hands out a fresh copy and not a
    // literal.
    switch (command) {
    case ShowCommand::Maximized:
        return qstrdup("ShowCommand::Maximized");
    case ShowCommand::Minimized:
        return qstrdup("ShowCommand::Minimized");
    case ShowCommand::Normal:
        return qstrdup("ShowCommand::Normal");
    }
    // Reached for a number without a name in the enum; 5 would read ShowCommand(5).
    return qstrdup(qPrintable(QStringLiteral("ShowCommand(%1)").arg(int(command))));
}

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the table for its namesake, which then runs once for each row.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void accessKeysAreDistinctAmongSiblings_data();
    void accessKeysAreDistinctAmongSiblings();
    void theShowCommandComesFromTheDesktopsOptions_data();
    void theShowCommandComesFromTheDesktopsOptions();
    void helpAndVersionAreAskedByTheirOwnWords_data();
    void helpAndVersionAreAskedByTheirOwnWords();
    void qtStartsInAJudgedEnvironment_data();
    void qtStartsInAJudgedEnvironment();
    void aUserBusInTheRuntimeFolderIsLeftToLibdbus();
    void aScaleTooLargeForTheScreenIsLowered_data();
    void aScaleTooLargeForTheScreenIsLowered();
    void switchingTheTimerToItsStateChangesNothing();
    void theTimerTicksOnlyWhileOn();
    void aMissingTimerIsAnErrorAndLeavesItOff();
    void onlyTheShowCommandMaximises();
};

void TestPlatform::accessKeysAreDistinctAmongSiblings_data()
{
    // The captions go into one menu in this order, and order matters: an earlier item has the
    // first choice of key.
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("first letters where they are free")
        << QStringList{"Game", "Decks", "Flip", "Options", "About"}
        << QStringList{"&Game", "&Decks", "&Flip", "&Options", "&About"};
    // "flip 1" takes f. The others find it taken and move on to the start of their next word, 2, 3
    // and 4, before trying the l inside the first word.
    QTest::newRow("the start of a later word when the first is taken")
        << QStringList{"flip 1", "flip 2", "flip 3", "flip 4"}
        << QStringList{"&flip 1", "flip &2", "flip &3", "flip &4"};
    // "Timer" has taken t, which blocks the small t of "time" too; with no second word to turn to,
    // its next letter i is used.
    QTest::newRow("case does not make a letter free")
        << QStringList{"Timer", "time", "Show count"}
        << QStringList{"&Timer", "t&ime", "&Show count"};
    QTest::newRow("a digit serves as well as a letter")
        << QStringList{"1 deck", "2 deck"} << QStringList{"&1 deck", "&2 deck"};
    // Qt reads a single & in an action's text as the key mark, so the caption's own one is
    // doubled. "Sugar" falls back to u because "Salt" holds s.
    QTest::newRow("a caption's own ampersand is shown, not taken as a key")
        << QStringList{"Salt & pepper", "Sugar"} << QStringList{"&Salt && pepper", "S&ugar"};
    // "ab" takes a and "ba" takes b, so the last caption has nothing left and stays unmarked.
    QTest::newRow("no key is left when every character is taken")
        << QStringList{"ab", "ba", "a"} << QStringList{"&ab", "&ba", "a"};
}

void TestPlatform::accessKeysAreDistinctAmongSiblings()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, marked);
    QMenuBar bar;
    QMenu *menu = bar.addMenu("Menu");
    for (const QString &caption : captions)
        menu->addAction(caption);
    // The call gets only the bar and reaches the menu's items through it, so the items have to be
    // added before.
    assignAccessKeys(&bar);
    QStringList got;
    for (const QAction *action : menu->actions())
        got << action->text();
    QCOMPARE(got, marked);
    // The bar's own titles are marked as well as the items below them.
    QCOMPARE(bar.actions().front()->text(), "&Menu");
}

void TestPlatform::theShowCommandComesFromTheDesktopsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ShowCommand>("command");
    QTest::newRow("no option shows the window normally")
        << QStringList{"vantrel"} << ShowCommand::Normal;
    QTest::newRow("-iconic starts it minimised")
        << QStringList{"vantrel", "-iconic"} << ShowCommand::Minimized;
    QTest::newRow("-maximized starts it maximised")
        << QStringList{"vantrel", "-maximized"} << ShowCommand::Maximized;
    // A word has to match exactly: two dashes or a capital letter make it just another argument.
    QTest::newRow("other arguments are ignored")
        << QStringList{"vantrel", "--maximized", "-Iconic", "file.txt"} << ShowCommand::Normal;
    QTest::newRow("the last of the two wins")
        << QStringList{"vantrel", "-maximized", "x", "-iconic"} << ShowCommand::Minimized;
    // The first word is skipped even when it is spelled like an option.
    QTest::newRow("the program's own name is no option")
        << QStringList{"-iconic"} << ShowCommand::Normal;
}

void TestPlatform::theShowCommandComesFromTheDesktopsOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(ShowCommand, command);
    QCOMPARE(showCommandFromArguments(arguments), command);
}

void TestPlatform::helpAndVersionAreAskedByTheirOwnWords_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Carried as int, which Qt Test can already print when a comparison fails.
    QTest::addColumn<int>("request");
    const int none = int(InformationRequest::None);
    const int help = int(InformationRequest::Help);
    const int version = int(InformationRequest::Version);
    QTest::newRow("no argument asks nothing") << QStringList{"vantrel"} << none;
    QTest::newRow("--help asks for the usage") << QStringList{"vantrel", "--help"} << help;
    QTest::newRow("--version asks for the version")
        << QStringList{"vantrel", "--version"} << version;
    // The words before it, ":1" as the value of -display among them, do not end the search.
    QTest::newRow("either is answered whatever stands around it")
        << QStringList{"vantrel", "-maximized", "-display", ":1", "--version", "x"} << version;
    // The opposite of the show command, where the last word wins.
    QTest::newRow("the first of the two wins")
        << QStringList{"vantrel", "--help", "--version"} << help;
    QTest::newRow("other spellings are ignored like any argument")
        << QStringList{"vantrel", "-help", "-h", "-v", "-version", "--Version", "--help=all"}
        << none;
    // -display uses up the word after it, so --help is never looked at as a request here.
    QTest::newRow("the word after -display names a display, not a request")
        << QStringList{"vantrel", "-display", "--help"} << none;
    QTest::newRow("the program's own name is no request") << QStringList{"--version"} << none;
}

void TestPlatform::helpAndVersionAreAskedByTheirOwnWords()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    // These arrays own the characters and argv only points into them, so they have to live until
    // the call below is done.
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<const char *> argv;
    for (const QByteArray &argument : bytes)
        argv.push_back(argument.constData());
    // Unlike the list main gets, this one has no null pointer after its last word; the count alone
    // marks the end.
    QCOMPARE(int(informationRequestFromArguments(int(argv.size()), argv.data())), request);
}

namespace {

// A desktop's environment: a session bus, a runtime folder that is there, a display.
StartupEnvironment::Variables desktopEnvironment(const QStringList &changes)
{
    StartupEnvironment::Variables environment;
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    // The temporary folder is there on a working system, so the unchanged environment passes the
    // check for a missing runtime folder.
    environment.insert("XDG_RUNTIME_DIR", QDir::tempPath());
    environment.insert("DISPLAY", ":0");
    // "-NAME" removes a variable and "NAME=VALUE" sets it. Only the first = divides, so a value
    // such as unix:path=/x stays whole, and "NAME=" sets an empty value instead of removing the
    // name.
    for (const QString &change : changes) {
        if (change.startsWith('-'))
            environment.remove(change.mid(1));
        else
            environment.insert(change.section('=', 0, 0), change.section('=', 1));
    }
    return environment;
}

// What start-up changed, as NAME=VALUE or -NAME, in name order.
QStringList changesFrom(const StartupEnvironment::Variables &given,
                        const StartupEnvironment::Variables &judged)
{
    // A removed name is found by walking the given map, an added or altered one by walking the
    // judged map, so a name appears at most once.
    QStringList changes;
    for (const QString &name : given.keys()) {
        if (!judged.contains(name))
            changes << '-' + name;
    }
    for (const QString &name : judged.keys()) {
        if (!given.contains(name) || given.value(name) != judged.value(name))
            changes << name + '=' + judged.value(name);
    }
    // The comparison turns to 1 for a leading dash and mid then skips it. "-XDG_RUNTIME_DIR"
    // therefore sorts under X, after "TMPDIR=/dev/null", where a plain sort would put it first.
    // Reading the first character is fine because no entry is empty.
    std::sort(changes.begin(), changes.end(), [](const QString &a, const QString &b) {
        return a.mid(a[0] == '-') < b.mid(b[0] == '-');
    });
    return changes;
}

} // namespace

void TestPlatform::qtStartsInAJudgedEnvironment_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("given");  // changes to a desktop's environment
    QTest::addColumn<QStringList>("judged"); // what start-up changes in it
    // An empty text means that no notice is expected.
    QTest::addColumn<QString>("notice");
    QTest::addColumn<ShowCommand>("command");
    const ShowCommand normal = ShowCommand::Normal;
    const QStringList program{"vantrel"};
    const QString scaleNotice =
        "QT_SCALE_FACTOR=%1 is ignored: a scale factor is a positive number";
    QTest::newRow("a desktop's start changes nothing")
        << program << QStringList{} << QStringList{} << QString() << normal;
    // -iconic stands last, behind options that take a value, so it also shows that those before it
    // do not swallow it.
    QTest::newRow("Qt's own options change nothing, the show command is read")
        << QStringList{"vantrel",   "-qwindowtitle", "X",           "-platform",
                       "offscreen", "-reverse",      "-stylesheet", "red.qss",
                       "-geometry", "10x10",         "-iconic"}
        << QStringList{} << QStringList{} << QString() << ShowCommand::Minimized;
    // ":99" replaces ":7", and the closing -display has no word after it and so changes nothing.
    QTest::newRow("-display names the X display, the last one wins")
        << QStringList{"vantrel", "-display", ":7", "-maximized", "-display", ":99", "-display"}
        << QStringList{} << QStringList{"DISPLAY=:99"} << QString() << ShowCommand::Maximized;
    // The variable is taken out altogether, not set to 1, and the notice quotes the value as it
    // was given.
    QTest::newRow("a zero scale factor is ignored with a notice")
        << program << QStringList{"QT_SCALE_FACTOR=0"} << QStringList{"-QT_SCALE_FACTOR"}
        << scaleNotice.arg("0") << normal;
    QTest::newRow("so is a negative one")
        << program << QStringList{"QT_SCALE_FACTOR=-2"} << QStringList{"-QT_SCALE_FACTOR"}
        << scaleNotice.arg("-2") << normal;
    // QString reads "nan" as a valid double, and nan <= 0 is false, so a plain test for zero or
    // less would let it through.
    QTest::newRow("and one that is not a number")
        << program << QStringList{"QT_SCALE_FACTOR=nan"} << QStringList{"-QT_SCALE_FACTOR"}
        << scaleNotice.arg("nan") << normal;
    QTest::newRow("a positive scale factor is kept")
        << program << QStringList{"QT_SCALE_FACTOR=1.5"} << QStringList{} << QString() << normal;
    // This relies on the temporary folder, used as the runtime folder, holding no socket named
    // bus; the test with a bus there expects the variable to stay unset.
    QTest::newRow("with no session bus given, libdbus gets an address that cannot autolaunch")
        << program << QStringList{"-DBUS_SESSION_BUS_ADDRESS"}
        << QStringList{"DBUS_SESSION_BUS_ADDRESS=disabled:"} << QString() << normal;
    QTest::newRow("an empty address is none")
        << program << QStringList{"DBUS_SESSION_BUS_ADDRESS="}
        << QStringList{"DBUS_SESSION_BUS_ADDRESS=disabled:"} << QString() << normal;
    // Without a runtime folder Qt makes its own below the temporary folder. TMPDIR names that one,
    // and nothing can be created below /dev/null.
    QTest::newRow("with no runtime folder, Qt cannot make one")
        << program << QStringList{"-XDG_RUNTIME_DIR"} << QStringList{"TMPDIR=/dev/null"}
        << QString() << normal;
    // Rows list their changes in name order with the dash left out, so TMPDIR comes before
    // -XDG_RUNTIME_DIR.
    QTest::newRow("a runtime folder that is not there is not named to Qt")
        << program << QStringList{"XDG_RUNTIME_DIR=/nonexistent/vantrel"}
        << QStringList{"TMPDIR=/dev/null", "-XDG_RUNTIME_DIR"} << QString() << normal;
}

void TestPlatform::qtStartsInAJudgedEnvironment()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, given);
    QFETCH(QStringList, judged);
    QFETCH(QString, notice);
    QFETCH(ShowCommand, command);
    const StartupEnvironment::Variables environment = desktopEnvironment(given);
    const StartupEnvironment startup(arguments, environment);
    // Measured against the environment of this row, not the plain desktop one, so the changes a
    // row makes itself are not reported.
    QCOMPARE(changesFrom(environment, startup.environment()), judged);
    // The whole list is compared, so a second, unexpected notice fails the row too.
    QCOMPARE(startup.notices(), notice.isEmpty() ? QStringList{} : QStringList{notice});
    QCOMPARE(startup.showCommand(), command);
}

void TestPlatform::aUserBusInTheRuntimeFolderIsLeftToLibdbus()
{
    // libdbus finds the user's bus there by itself, and the screen reader is reached through it.
    QTemporaryDir runtime;
    const int bus = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // qstrncpy ends the path with a zero byte within the field's size.
    qstrncpy(address.sun_path, QFile::encodeName(runtime.filePath("bus")).constData(),
             sizeof address.sun_path);
    // Binding creates the socket file in the folder. Nothing needs to listen on it, since the test
    // looks only at what is decided about the variable.
    QCOMPARE(::bind(bus, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    const StartupEnvironment::Variables environment =
        desktopEnvironment({"-DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR=" + runtime.path()});
    const StartupEnvironment startup({"vantrel"}, environment);
    ::close(bus);
    // Neither an address nor "disabled:" may be set: either would keep libdbus from looking in the
    // runtime folder.
    QVERIFY(!startup.environment().contains("DBUS_SESSION_BUS_ADDRESS"));
}

void TestPlatform::aScaleTooLargeForTheScreenIsLowered_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("scale"); // QT_SCALE_FACTOR afterwards, empty for none
    QTest::addColumn<bool>("notice");
    const QSize laptop(1280, 800);
    // A missing variable and an empty one both read as "" in this test.
    QTest::newRow("no scale set is left alone") << QStringList{} << laptop << "" << false;
    QTest::newRow("a scale that fits is kept")
        << QStringList{"QT_SCALE_FACTOR=2"} << laptop << "2" << false;
    // At 2.79 a width of 1280 leaves about 459 units. The height would allow more: the row below
    // accepts 253 units, and 800 / 253 is about 3.16.
    QTest::newRow("a scale of 50 becomes the largest that fits the screen's width")
        << QStringList{"QT_SCALE_FACTOR=50"} << laptop << "2.79" << true;
    // The height of 506 sets the limit, leaving 253 units at a scale of 2, while 3000 / 459 would
    // allow about 6.5 by width.
    QTest::newRow("on a tall screen the height decides")
        << QStringList{"QT_SCALE_FACTOR=50"} << QSize(3000, 506) << "2" << true;
    // Against the common 96 dots per inch, 1000 enlarges text about 10.4 times. Scaled by 0.26
    // that is about 2.71, within the 2.79 this screen takes; 0.27 would give about 2.81, which is
    // too much.
    QTest::newRow("fonts at 1000 dots per inch are scaled down to fit")
        << QStringList{"QT_FONT_DPI=1000"} << laptop << "0.26" << true;
    // 192 is twice 96, the same enlargement as the scale of 2 that fits above, so no scale factor
    // is added.
    QTest::newRow("fonts at 192 dots per inch fit")
        << QStringList{"QT_FONT_DPI=192"} << laptop << "" << false;
    // A default QSize is invalid, with -1 for both sides; even a scale of 50 then stays, without a
    // notice.
    QTest::newRow("a screen that cannot be asked changes nothing")
        << QStringList{"QT_SCALE_FACTOR=50"} << QSize() << "50" << false;
}

void TestPlatform::aScaleTooLargeForTheScreenIsLowered()
{
    QFETCH(QStringList, given);
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    QFETCH(bool, notice);
    StartupEnvironment startup({"vantrel"}, desktopEnvironment(given));
    startup.fitScaleToScreen(screen);
    QCOMPARE(startup.environment().value("QT_SCALE_FACTOR"), scale);
    // Notices from the constructor would count here too, so the rows give only scale factors that
    // it accepts.
    QCOMPARE(startup.notices().size(), notice ? 1 : 0);
}

void TestPlatform::switchingTheTimerToItsStateChangesNothing()
{
    SwitchTimer timer(1000);
    int starts = 0;
    // Counts each request for a system timer and still starts a real one, so the id handed back is
    // valid.
    timer.setStarter([&starts](QObject &owner, int ms) {
        ++starts;
        return owner.startTimer(ms);
    });
    timer.setEnabled(false);
    QCOMPARE(starts, 0);
    timer.setEnabled(true);
    timer.setEnabled(true); // no restart of the running interval
    QCOMPARE(starts, 1);
    QVERIFY(timer.isEnabled());
    timer.setEnabled(false);
    timer.setEnabled(true); // a fresh interval after it was off
    QCOMPARE(starts, 2);
}

void TestPlatform::theTimerTicksOnlyWhileOn()
{
    SwitchTimer timer(5);
    QSignalSpy ticks(&timer, &SwitchTimer::timeout);
    timer.setEnabled(true);
    // Waiting for a second tick shows that the timer repeats and is not a single shot.
    QTRY_VERIFY(ticks.count() >= 2);
    timer.setEnabled(false);
    const auto seen = ticks.count();
    // Six intervals of 5 ms, time enough for a timer left running to show itself.
    QTest::qWait(30);
    QCOMPARE(ticks.count(), seen);
}

void TestPlatform::aMissingTimerIsAnErrorAndLeavesItOff()
{
    SwitchTimer timer(1000);
    // QObject::startTimer gives 0 when no timer can be had; this starter imitates that.
    timer.setStarter([](QObject &, int) { return 0; });
    QVERIFY(!timer.setEnabled(true));
    QVERIFY(!timer.isEnabled());
}

void TestPlatform::onlyTheShowCommandMaximises()
{
    {
        QWidget window;
        auto *lock = new MaximizeLock(&window);
        // The button is gone as soon as the lock is made, before the window is shown.
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        lock->show(ShowCommand::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setWindowState(Qt::WindowMaximized); // as a window manager's command would
        // The state is undone through the event loop, so the check has to wait for it.
        QTRY_VERIFY(!window.isMaximized());
        window.showMinimized(); // minimising stays possible
        QVERIFY(window.isMinimized());
    }
    {
        QWidget window;
        auto *lock = new MaximizeLock(&window);
        lock->show(ShowCommand::Maximized);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Gives a lock that would undo the permitted maximising time to act, so that the next
        // check means something.
        QTest::qWait(10);
        QVERIFY(window.isMaximized());
        // Leaving the maximised state uses up the permission that the show command gave.
        window.showNormal();
        window.setWindowState(Qt::WindowMaximized); // once restored, not again
        QTRY_VERIFY(!window.isMaximized());
    }
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
