/*
 * Checks how CommandLine::parse turns an argument list into a request, a show command and an
 * optional X display. Each row of the data table holds a whole argument list, program name first,
 * and the three results expected from it. The test rebuilds that list as the C strings main()
 * would receive, parses it once and compares the three fields. The two toString overloads let
 * QCOMPARE print enumerator names when a comparison fails.
 */
#include "commandline.h"
#include <QTest>

#include <vector>

// A show command by its name, in a failed comparison.
char *toString(ShowCommand command)
{
    switch (command) {
    case ShowCommand::Maximized:
        return qstrdup("ShowCommand::Maximized");
    case ShowCommand::Minimized:
        return qstrdup("ShowCommand::Minimized");
    case ShowCommand::Normal:
        return qstrdup("ShowCommand::Normal");
    }
    // Reached only by a value not listed above, which is then printed as its number, such as
    // ShowCommand(7). Like the names above, the text is allocated with qstrdup because QCOMPARE
    // frees what toString returns with delete[].
    return qstrdup(qPrintable(QStringLiteral("ShowCommand(%1)").arg(int(command))));
}

// A request by its name, in a failed comparison.
char *toString(CommandLine::Request request)
{
    switch (request) {
    case CommandLine::Request::Window:
        return qstrdup("Request::Window");
    case CommandLine::Request::Help:
        return qstrdup("Request::Help");
    case CommandLine::Request::Version:
        return qstrdup("Request::Version");
    }
    return qstrdup(qPrintable(QStringLiteral("Request(%1)").arg(int(request))));
}

// What the program is asked on its command line, on every platform.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the _data slot first and then the test slot once for each row it added.
    void theCommandLineIsReadOnce_data();
    void theCommandLineIsReadOnce();
};

void TestCommandLine::theCommandLineIsReadOnce_data()
{
    using Request = CommandLine::Request;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<ShowCommand>("command");
    QTest::addColumn<QString>("display"); // empty when none is named
    const ShowCommand normal = ShowCommand::Normal;
    // A plain string literal is stored as a QString, so it fits the QString column; the empty one
    // here stands for no display.
    QTest::newRow("no argument shows the window normally")
        << QStringList{"vantrel"} << Request::Window << normal << "";
    QTest::newRow("-iconic starts it minimised")
        << QStringList{"vantrel", "-iconic"} << Request::Window << ShowCommand::Minimized << "";
    QTest::newRow("-maximized starts it maximised")
        << QStringList{"vantrel", "-maximized"} << Request::Window << ShowCommand::Maximized << "";
    QTest::newRow("other arguments are ignored")
        << QStringList{"vantrel", "--maximized", "-Iconic", "file.txt"} << Request::Window << normal
        << "";
    QTest::newRow("the last of the two show commands wins")
        << QStringList{"vantrel", "-maximized", "x", "-iconic"} << Request::Window
        << ShowCommand::Minimized << "";
    QTest::newRow("Qt's own options are ignored, the show command is read")
        << QStringList{"vantrel",   "-qwindowtitle", "X",           "-platform",
                       "offscreen", "-reverse",      "-stylesheet", "red.qss",
                       "-geometry", "10x10",         "-iconic"}
        << Request::Window << ShowCommand::Minimized << "";
    QTest::newRow("--help asks for the usage")
        << QStringList{"vantrel", "--help"} << Request::Help << normal << "";
    QTest::newRow("--version asks for the version")
        << QStringList{"vantrel", "--version"} << Request::Version << normal << "";
    QTest::newRow("a request is answered whatever stands around it")
        << QStringList{"vantrel", "-maximized", "-display", ":1", "--version", "x"}
        << Request::Version << ShowCommand::Maximized << ":1";
    QTest::newRow("the first of the two requests wins")
        << QStringList{"vantrel", "--help", "--version"} << Request::Help << normal << "";
    QTest::newRow("other spellings of a request are ignored like any argument")
        << QStringList{"vantrel", "-help", "-h", "-v", "-version", "--Version", "--help=all"}
        << Request::Window << normal << "";
    // The closing -display has no word after it and so leaves :99 in place. The -maximized in
    // between still counts, since the first -display has already taken :7 as its word.
    QTest::newRow("-display names the X display, the last one wins")
        << QStringList{"vantrel", "-display", ":7", "-maximized", "-display", ":99", "-display"}
        << Request::Window << ShowCommand::Maximized << ":99";
    QTest::newRow("the word after -display names a display, not a request")
        << QStringList{"vantrel", "-display", "--help"} << Request::Window << normal << "--help";
    QTest::newRow("nor a show command")
        << QStringList{"vantrel", "-display", "-iconic"} << Request::Window << normal << "-iconic";
    // The first entry is the program's name, so a list of one entry holds no arguments at all.
    QTest::newRow("the program's own name is no request")
        << QStringList{"--version"} << Request::Window << normal << "";
    QTest::newRow("nor a show command, whatever it reads")
        << QStringList{"-iconic"} << Request::Window << normal << "";
}

void TestCommandLine::theCommandLineIsReadOnce()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Request, request);
    QFETCH(ShowCommand, command);
    QFETCH(QString, display);
    // As main() is given it.
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    // The pointers lead into the buffers of bytes, which must stay alive and unchanged while they
    // are in use. No null pointer closes the list, so its length is passed as the count.
    std::vector<const char *> argv;
    for (const QByteArray &argument : bytes)
        argv.push_back(argument.constData());
    const CommandLine line = CommandLine::parse(int(argv.size()), argv.data());
    QCOMPARE(line.request, request);
    QCOMPARE(line.showCommand, command);
    // An empty expected text means that no display may be set at all; value_or below then yields
    // an empty string, which matches.
    QCOMPARE(line.display.has_value(), !display.isEmpty());
    QCOMPARE(line.display.value_or(QString()), display);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
