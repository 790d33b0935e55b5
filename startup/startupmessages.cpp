#include "startupmessages.h"

#include "platformstart.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace {

// A message of Qt's, kept with its context until it can be passed on.
struct HeldMessage
{
    QtMsgType type = QtDebugMsg;
    QByteArray file;
    int line = 0;
    QByteArray function;
    QByteArray category;
    QString text;
};

// What Qt said while its platform started. Qt's message handler is a plain function, so what it
// collects can only live here, for the short time between hold() and release().
struct Held
{
    QtMessageHandler previous = nullptr;
    QString (*whyNotStarted)() = nullptr;
    std::vector<HeldMessage> messages;
};

Held &held()
{
    static Held held;
    return held;
}

// Qt's word that it has no runtime folder to use, which start-up sets out to bring about.
bool isAboutTheRuntimeFolderSetAside(const QString &text)
{
    return text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
           text.startsWith(QLatin1String("QStandardPaths: error creating runtime directory"));
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        PlatformStart::fail(held().whyNotStarted());
    if (!isAboutTheRuntimeFolderSetAside(text))
        held().messages.push_back(
            {type, context.file, context.line, context.function, context.category, text});
}

const char *orNull(const QByteArray &bytes)
{
    return bytes.isNull() ? nullptr : bytes.constData();
}

} // namespace

void StartupMessages::hold(QString (*whyNotStarted)())
{
    held().whyNotStarted = whyNotStarted;
    held().previous = qInstallMessageHandler(holdMessage);
}

void StartupMessages::release()
{
    qInstallMessageHandler(held().previous);
    for (const HeldMessage &message : std::exchange(held().messages, {})) {
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
}
