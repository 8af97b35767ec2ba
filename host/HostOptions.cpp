/*
 * Turns the command line into a HostOptions and works out the module path and the closing delay
 * when they are not given. Parsing comes first, then the texts and switches, then the numbers, and
 * the first problem ends the work with a message. A QCoreApplication must exist by then, because
 * the default module path is taken from the executable's folder.
 */
#include "host/HostOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {

// Leaves value as it was when the text is not an int: "12x" fails, and so does "3000000000", which
// does not fit 32 bits. The message names the option and quotes the text.
bool ReadInt(const QString& text, const char* name, int& value, QString& error) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok) {
        error =
            QStringLiteral("--%1 needs a whole number, not \"%2\"").arg(QLatin1String(name), text);
        return false;
    }
    value = v;
    return true;
}

} // namespace

bool ParseHostOptions(const QStringList& arguments, HostOptions& options, QString& error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Loads an exercise module and runs its trainings."));
    parser.addHelpOption();
    const QCommandLineOption module(
        QStringLiteral("module"),
        QStringLiteral("Module library to load (default: libtivorn.so beside the host)."),
        QStringLiteral("path"));
    const QCommandLineOption info(QStringLiteral("info"),
                                  QStringLiteral("Print the module's description and exit."));
    const QCommandLineOption results(
        QStringLiteral("results"),
        QStringLiteral("Append every result record to this file, one JSON object a line."),
        QStringLiteral("file"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save PNG screenshots of the windows into this folder."),
        QStringLiteral("dir"));
    const QCommandLineOption start(QStringLiteral("start"),
                                   QStringLiteral("Start one training at once."));
    const QCommandLineOption quitAfter(
        QStringLiteral("quit-after"),
        QStringLiteral("Exit when the started training is over (or right after start-up)."));
    const QCommandLineOption closeAfter(
        QStringLiteral("close-after"),
        QStringLiteral("Close the exercise window after this many milliseconds "
                       "(default with --quit-after: 1500)."),
        QStringLiteral("ms"));
    const QCommandLineOption param1(QStringLiteral("param1"), QStringLiteral("First host value."),
                                    QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption param2(QStringLiteral("param2"), QStringLiteral("Second host value."),
                                    QStringLiteral("n"), QStringLiteral("0"));
    parser.addOptions(
        {module, info, results, screenshot, start, quitAfter, closeAfter, param1, param2});

    // parse() only reports errors, where process() would print them and exit, so the caller
    // decides what to do. It does not act on the help option either, hence the check below;
    // showHelp() ends the process.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);

    options.modulePath =
        parser.isSet(module)
            ? parser.value(module)
            : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libtivorn.so"));
    options.info = parser.isSet(info);
    options.resultsFile = parser.value(results);
    options.screenshotDir = parser.value(screenshot);
    options.start = parser.isSet(start);
    options.quitAfter = parser.isSet(quitAfter);
    // A delay given outright wins. With --quit-after alone it becomes 1500, and with neither
    // option the field keeps its initial -1, so no closing is timed.
    if (parser.isSet(closeAfter)) {
        if (!ReadInt(parser.value(closeAfter), "close-after", options.closeAfterMs, error))
            return false;
    } else if (options.quitAfter) {
        options.closeAfterMs = 1500;
    }
    // Parameters not given read as "0". The && stops at the first bad number, so error describes
    // param1 when both are wrong.
    return ReadInt(parser.value(param1), "param1", options.hostParam1, error) &&
           ReadInt(parser.value(param2), "param2", options.hostParam2, error);
}
