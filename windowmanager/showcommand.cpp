#include "showcommand.h"

#include <QStringList>

ShowCommand showCommandFromArguments(const QStringList &arguments)
{
    // The last of the two options wins, as with the X toolkit's own resources.
    ShowCommand command = ShowCommand::Normal;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("-iconic"))
            command = ShowCommand::Minimized;
        else if (argument == QLatin1String("-maximized"))
            command = ShowCommand::Maximized;
    }
    return command;
}
