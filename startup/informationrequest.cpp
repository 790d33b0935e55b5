/*
 * Scans the raw arguments for a help or version request, and builds the help text with the
 * product's name filled in.
 */
#include "informationrequest.h"

#include <string_view>

InformationRequest informationRequestFromArguments(int argc, const char *const argv[])
{
    // With argc of 0 or 1 the loop never runs and the answer is None.
    for (int i = 1; i < argc; ++i) {
        // The view makes == compare characters, where two char pointers would compare addresses.
        const std::string_view argument = argv[i];
        if (argument == "-display") { // its display's name follows, whatever it reads
            // Together with the loop's own increment this passes two words: "-display --help
            // --version" gives Version.
            ++i;
            continue;
        }
        if (argument == "--help")
            return InformationRequest::Help;
        if (argument == "--version")
            return InformationRequest::Version;
    }
    return InformationRequest::None;
}

QString usageText(const QString &productName)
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
