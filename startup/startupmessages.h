#pragma once

#include <QString>

// Qt's messages while its platform starts. Qt explains a platform it cannot start in several
// lines and then aborts, leaving a core dump where they are enabled: that start ends with one
// word of ours and exit code 1 instead (PlatformStart::fail). Every other message is held until the
// platform has started, then passed on as Qt would have written it.
class StartupMessages
{
public:
    // Holds Qt's messages from now on; a fatal one ends the program with the line that
    // whyNotStarted gives.
    static void hold(QString (*whyNotStarted)());
    // Passes the held messages on, less Qt's word that it has no runtime folder (start-up sets
    // the folder aside on purpose), and leaves Qt's messages to Qt again.
    static void release();
};
