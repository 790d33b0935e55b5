/*
 * Feeds made-up environments and command lines to StartupEnvironment and checks the variables and
 * notices that come out. A table row starts from one ordinary desktop environment and lists its
 * edits, so the expected result can be written as the few variables start-up itself changes.
 * Judging happens in the constructor; fitting the scale to a screen is a second call on the same
 * object, checked by its own table. The user bus case needs a real socket on disk before the
 * object is built.
 */
#include "commandline.h"
#include "startupenvironment.h"
#include "windowdesign.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row, so the two names must stay in step.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void qtStartsInAJudgedEnvironment_data();
    void qtStartsInAJudgedEnvironment();
    void aUserBusInTheRuntimeFolderIsLeftToLibdbus();
    void aScaleTooLargeForTheScreenIsLowered_data();
    void aScaleTooLargeForTheScreenIsLowered();
};

namespace {

// A desktop's environment: a session bus, a runtime folder that is there, a display.
StartupEnvironment::Variables desktopEnvironment(const QStringList &changes)
{
    StartupEnvironment::Variables environment;
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    // Has to be a folder that exists, or the rows that don't touch it would also show the changes
    // made for a missing one.
    environment.insert("XDG_RUNTIME_DIR", QDir::tempPath());
    environment.insert("DISPLAY", ":0");
    for (const QString &change : changes) {
        // "-NAME" removes a variable and "NAME=VALUE" sets it. Only the first '=' splits, so a
        // value may hold more of them, and "NAME=" leaves the variable present but empty, which
        // the row about an empty address needs.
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
    QStringList changes;
    // Removed variables first, then added or altered ones; a variable whose value is unchanged
    // appears in neither loop.
    for (const QString &name : given.keys()) {
        if (!judged.contains(name))
            changes << '-' + name;
    }
    for (const QString &name : judged.keys()) {
        if (!given.contains(name) || given.value(name) != judged.value(name))
            changes << name + '=' + judged.value(name);
    }
    // The comparison with '-' yields 0 or 1, the number of characters to skip, so a removal sorts
    // by its name: "TMPDIR=/dev/null" comes before "-XDG_RUNTIME_DIR". Expected lists in the rows
    // must follow this order. An entry has at least a '-' or '=', so its first character exists.
    std::sort(changes.begin(), changes.end(), [](const QString &a, const QString &b) {
        return a.mid(a[0] == '-') < b.mid(b[0] == '-');
    });
    return changes;
}

} // namespace

void TestStartup::qtStartsInAJudgedEnvironment_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("given");  // changes to a desktop's environment
    QTest::addColumn<QStringList>("judged"); // what start-up changes in it
    QTest::addColumn<QString>("notice");
    const QStringList program{"vantrel"};
    const QString scaleNotice =
        "QT_SCALE_FACTOR=%1 is ignored: a scale factor is a positive number";
    QTest::newRow("a desktop's start changes nothing")
        << program << QStringList{} << QStringList{} << QString();
    QTest::newRow("Qt's own options change nothing")
        << QStringList{"vantrel",   "-qwindowtitle", "X",           "-platform",
                       "offscreen", "-reverse",      "-stylesheet", "red.qss",
                       "-geometry", "10x10",         "-iconic"}
        << QStringList{} << QStringList{} << QString();
    // The final -display has no value after it and must not disturb the :99 already given.
    QTest::newRow("-display names the X display, the last one wins")
        << QStringList{"vantrel", "-display", ":7", "-maximized", "-display", ":99", "-display"}
        << QStringList{} << QStringList{"DISPLAY=:99"} << QString();
    QTest::newRow("a zero scale factor is ignored with a notice")
        << program << QStringList{"QT_SCALE_FACTOR=0"} << QStringList{"-QT_SCALE_FACTOR"}
        << scaleNotice.arg("0");
    QTest::newRow("so is a negative one")
        << program << QStringList{"QT_SCALE_FACTOR=-2"} << QStringList{"-QT_SCALE_FACTOR"}
        << scaleNotice.arg("-2");
    QTest::newRow("and one that is not a number")
        << program << QStringList{"QT_SCALE_FACTOR=nan"} << QStringList{"-QT_SCALE_FACTOR"}
        << scaleNotice.arg("nan");
    QTest::newRow("a positive scale factor is kept")
        << program << QStringList{"QT_SCALE_FACTOR=1.5"} << QStringList{} << QString();
    QTest::newRow("with no session bus given, libdbus gets an address that cannot autolaunch")
        << program << QStringList{"-DBUS_SESSION_BUS_ADDRESS"}
        << QStringList{"DBUS_SESSION_BUS_ADDRESS=disabled:"} << QString();
    QTest::newRow("an empty address is none")
        << program << QStringList{"DBUS_SESSION_BUS_ADDRESS="}
        << QStringList{"DBUS_SESSION_BUS_ADDRESS=disabled:"} << QString();
    // Without XDG_RUNTIME_DIR Qt falls back to a folder under the temporary path, which TMPDIR
    // names; nothing can be created below /dev/null.
    QTest::newRow("with no runtime folder, Qt cannot make one")
        << program << QStringList{"-XDG_RUNTIME_DIR"} << QStringList{"TMPDIR=/dev/null"}
        << QString();
    QTest::newRow("a runtime folder that is not there is not named to Qt")
        << program << QStringList{"XDG_RUNTIME_DIR=/nonexistent/vantrel"}
        << QStringList{"TMPDIR=/dev/null", "-XDG_RUNTIME_DIR"} << QString();
}

void TestStartup::qtStartsInAJudgedEnvironment()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, given);
    QFETCH(QStringList, judged);
    QFETCH(QString, notice);
    const StartupEnvironment::Variables environment = desktopEnvironment(given);
    const StartupEnvironment startup(CommandLine::parse(arguments), environment);
    QCOMPARE(changesFrom(environment, startup.environment()), judged);
    // Whole lists are compared, so a row with an empty notice also fails if start-up gives one.
    QCOMPARE(startup.notices(), notice.isEmpty() ? QStringList{} : QStringList{notice});
}

void TestStartup::aUserBusInTheRuntimeFolderIsLeftToLibdbus()
{
    // libdbus finds the user's bus there by itself, and the screen reader is reached through it.
    QTemporaryDir runtime;
    // A bound socket puts a real socket file at "bus" in the folder; nobody listens on it or
    // connects to it here.
    const int bus = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array; qstrncpy cuts a longer path to fit and still ends it with a
    // zero.
    qstrncpy(address.sun_path, QFile::encodeName(runtime.filePath("bus")).constData(),
             sizeof address.sun_path);
    QCOMPARE(::bind(bus, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    const StartupEnvironment::Variables environment =
        desktopEnvironment({"-DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR=" + runtime.path()});
    // Must come after the bind, since the constructor judges the folder as it finds it. Closing
    // the socket leaves its file, which goes with the temporary folder.
    const StartupEnvironment startup(CommandLine::parse({"vantrel"}), environment);
    ::close(bus);
    // Absent, not "disabled:" as in the row without a bus: that value would keep libdbus from
    // looking in the folder.
    QVERIFY(!startup.environment().contains("DBUS_SESSION_BUS_ADDRESS"));
}

void TestStartup::aScaleTooLargeForTheScreenIsLowered_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("scale"); // QT_SCALE_FACTOR afterwards, empty for none
    QTest::addColumn<bool>("notice");
    const QSize laptop(1280, 800);
    QTest::newRow("no scale set is left alone") << QStringList{} << laptop << "" << false;
    QTest::newRow("a scale that fits is kept")
        << QStringList{"QT_SCALE_FACTOR=2"} << laptop << "2" << false;
    // The width decides: a design about 450 wide takes 450 × 2.84 = 1278 of the 1280 pixels.
    QTest::newRow("a scale of 50 becomes the largest that fits the screen's width")
        << QStringList{"QT_SCALE_FACTOR=50"} << laptop << "2.84" << true;
    // At scale 2 the width needs only about 900 of 3000 pixels, while the height uses up the 414.
    QTest::newRow("on a wide screen the height decides")
        << QStringList{"QT_SCALE_FACTOR=50"} << QSize(3000, 414) << "2" << true;
    // 1000 dots per inch is about 10.4 times the usual 96, and 2.84 / 10.4 is about 0.27. At 192
    // the growth is 2, below 2.84, so the next row stays unscaled.
    QTest::newRow("fonts at 1000 dots per inch are scaled down to fit")
        << QStringList{"QT_FONT_DPI=1000"} << laptop << "0.27" << true;
    QTest::newRow("fonts at 192 dots per inch fit")
        << QStringList{"QT_FONT_DPI=192"} << laptop << "" << false;
    // A default QSize is invalid, with both sides -1, and must not be taken for a tiny screen.
    QTest::newRow("a screen that cannot be asked changes nothing")
        << QStringList{"QT_SCALE_FACTOR=50"} << QSize() << "50" << false;
}

void TestStartup::aScaleTooLargeForTheScreenIsLowered()
{
    QFETCH(QStringList, given);
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    QFETCH(bool, notice);
    StartupEnvironment startup(CommandLine::parse({"vantrel"}), desktopEnvironment(given));
    startup.fitScaleToScreen(WindowDesign::ClientSize, screen);
    // value() gives an empty string for a variable that is not set, which is how the rows without
    // a scale match.
    QCOMPARE(startup.environment().value("QT_SCALE_FACTOR"), scale);
    QCOMPARE(startup.notices().size(), notice ? 1 : 0);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
