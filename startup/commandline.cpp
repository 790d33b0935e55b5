/*
 * Turns the arguments into a CommandLine in one left-to-right pass, and builds the help text. The
 * argc/argv form converts its strings and hands them to the QStringList form, so both follow the
 * same rules.
 */
#include "commandline.h"

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("-display")) {
            // Advancing i consumes the name, so the second word of "-display --help" is not taken
            // as a request. A trailing "-display" leaves display unset.
            if (++i < arguments.size())
                line.display = arguments.at(i);
        } else if (line.request == Request::Window && argument == QLatin1String("--help")) {
            // Reached only while the request is still Window: "--version --help" stays Version.
            line.request = Request::Help;
        } else if (line.request == Request::Window && argument == QLatin1String("--version")) {
            line.request = Request::Version;
        } else if (argument == QLatin1String("-iconic")) {
            // Assigned without a guard, so "-iconic -maximized" ends as Maximized.
            line.showCommand = ShowCommand::Minimized;
        } else if (argument == QLatin1String("-maximized")) {
            line.showCommand = ShowCommand::Maximized;
        }
    }
    return line;
}

CommandLine CommandLine::parse(int argc, const char *const argv[])
{
    QStringList arguments;
    // Keeps argv[0], because the list form starts reading at index 1.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parse(arguments);
}

QString CommandLine::usage(const QString &productName)
{
    return QStringLiteral("Usage: vantrel [-iconic | -maximized] [-display NAME]\n"
                          "%1, a drill for counting cards at blackjack with the Hi/Lo system.\n"
                          "\n"
                          "  -iconic        start minimised; the window appears when restored\n"
                          "  -maximized     start maximised\n"
                          "  -display NAME  open the window on the X display NAME\n"
                          "  --help         print this help and exit\n"
                          "  --version      print the name and version and exit\n"
                          "\n"
                          "Any other argument is ignored.\n")
        .arg(productName);
}
