// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/HostOptions.h"

#include "host/records/PersonName.h"

#include <QCommandLineParser>

namespace {

// Turns the command line into a HostOptions, or into one message saying why it cannot. A single
// table of options feeds both the parser and the usage text, so the two agree on names and
// defaults. ParseHostOptions first copies plain values, then checks names, formats and dates, then
// lets the chosen mode decide what the positional arguments mean, and reads the numbers last. The
// first problem ends the parse with false and a message. ReadInt follows the same pattern and
// writes its target only after the conversion succeeded, so bad text leaves the old number in
// place.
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

// The options, looked up by name afterwards.
void AddOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Loads an exercise module and runs its trainings.\n"
                       "Unattended: --start --quit-after (no display needed)."));
    parser.addHelpOption();
    // Without a value name an option is a plain switch, like "info"; with one, like "module", the
    // parser demands a value after it. A default shows up in value() but does not make isSet()
    // true, so the code below can still tell a given option from an absent one.
    auto option = [&](const char* name, const char* description, const char* value = nullptr,
                      const char* byDefault = nullptr) {
        QCommandLineOption o(QString::fromLatin1(name), QString::fromUtf8(description));
        if (value) o.setValueName(QString::fromLatin1(value));
        if (byDefault) o.setDefaultValue(QString::fromLatin1(byDefault));
        parser.addOption(o);
    };
    option("module", "Module library to load (default: libtivorn.so in the program folder).",
           "path");
    option("info", "Print the module's description and where its log goes, then exit.");
    option("person", "Train as this person (added when new); without it the last person is chosen.",
           "name");
    option("patient",
           "The patient's own window for this person (a name or the clinic's identifier): full "
           "screen, one button, this week's "
           "practice; trainings on the person's plan. Leaving needs the plan's PIN.",
           "name");
    option("data",
           "The database of people and trainings: a SQLite file (default: tivorn-host.sqlite in "
           "the user's data folder) or a clinic's server, "
           "postgresql://USER@HOST[:PORT]/DBNAME[?sslmode=MODE] (the password from ~/.pgpass).",
           "file|url");
    option("copy-store",
           "Copy people, settings and trainings from this store into the store given after the "
           "options (a file or a postgresql:// address), skipping trainings already there; "
           "then exit. Needs no display.",
           "from");
    option("add-home-role",
           "Print the SQL that makes this role a home role of the person named after the "
           "options (it sees only that person's rows on the --data server), for psql run by a "
           "role that may create roles; then exit. Needs no display.",
           "role");
    option("journal",
           "List the changes of the local journal not yet on their server (with the reason "
           "for those it refused), then exit; after the options: \"resend [UUID]\" puts "
           "refused ones back and sends them, \"export FILE\" writes them all as JSON lines. "
           "Needs no display.");
    option("export-csv",
           "Write the trainings of this person as CSV to the file given after the options, "
           "then exit. Needs no display.",
           "person");
    option(
        "csv-format",
        "Form of the CSV export: \"spreadsheet\" (default: ';' between fields, decimal "
        "commas, UTF-8 with a byte-order mark) or \"rfc4180\" (commas, decimal points, no mark).",
        "form", "spreadsheet");
    option("report",
           "Write the progress report of this person as PDF to the file given after the "
           "options, then exit. Needs no display.",
           "person");
    option("from", "With --report: the first day (YYYY-MM-DD).", "date");
    option("to", "With --report: the last day (YYYY-MM-DD).", "date");
    option("results", "Append every result record to this file, one JSON object a line.", "file");
    option("screenshot", "Save PNG screenshots of the windows into this folder.", "dir");
    option("start", "Start one training at once.");
    option("quit-after", "Exit when the started training is over (or right after start-up).");
    option("close-after",
           "Close the exercise window after this many milliseconds "
           "(default with --quit-after: 1500).",
           "ms");
    option("dump",
           "Write the exercise window's control tree as JSON to this file once the "
           "first screen of the started training is up.",
           "file");
    option("play", "Play this script of timed key presses and clicks (see the README).", "script");
    // The default "0" is what lets ParseHostOptions read both parameters without asking whether
    // they were given: an absent option arrives as the text "0" and converts like any other.
    option("param1", "First host value.", "n", "0");
    option("param2", "Second host value.", "n", "0");
    // This only describes the argument in the help text. The parser accepts any number of
    // positional arguments, so the count is checked per mode in ParseHostOptions.
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("With --export-csv or --report: the file to write; with --copy-store: "
                       "the store to copy into; with --add-home-role: the person; with --journal: "
                       "resend [UUID] or export FILE."),
        QStringLiteral("[file]"));
}

} // namespace

// Fields are filled as the parse goes on, so after false `options` may be half written and should
// not be used. Pass a freshly constructed HostOptions: several fields, such as closeAfterMs,
// journal and the mode's file names, are assigned only when their option applies and otherwise
// keep what they held.
bool ParseHostOptions(const QStringList& arguments, HostOptions& options, QString& error) {
    QCommandLineParser parser;
    AddOptions(parser);
    // parse() hands errors back to the caller, whereas process() would print them and end the
    // program itself.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    // Options are looked up by text, so the compiler does not catch a misspelt name: it would read
    // as not set, with an empty value. Keep these names in step with AddOptions.
    auto set = [&](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    auto value = [&](const char* name) { return parser.value(QString::fromLatin1(name)); };
    // Help wins over the checks below, so a request for it succeeds even beside a bad date or a
    // missing file. An unknown option has already failed in parse() by then.
    options.help = set("help") || set("help-all");
    if (options.help) return true;

    options.modulePath = value("module");
    options.info = set("info");
    options.resultsFile = value("results");
    options.screenshotDir = value("screenshot");
    options.start = set("start");
    options.quitAfter = set("quit-after");
    options.dumpFile = value("dump");
    options.playScript = value("play");
    // Trimming makes a name of nothing but blanks empty, so the checks below treat it like a
    // missing one.
    options.person = value("person").trimmed();
    options.dataFile = value("data");
    options.patient = value("patient").trimmed();
    // An empty name is an error only when the option was really given, hence the isSet test;
    // without it each ordinary run would be refused.
    if (set("patient") && (options.patient.isEmpty() || set("person"))) {
        error = QStringLiteral("--patient needs a name, and goes without --person");
        return false;
    }
    options.exportPerson = value("export-csv").trimmed();
    const QStringList positional = parser.positionalArguments();
    if (set("person") && options.person.isEmpty()) {
        error = QStringLiteral("--person needs a name");
        return false;
    }
    // Refused here, as the window's dialog refuses it, not trained as someone else.
    // The name is not repeated: it may hold control characters.
    if (const QString problem = PersonNameProblem(options.person);
        set("person") && !problem.isEmpty()) {
        error = QStringLiteral("--person refused: %1").arg(problem);
        return false;
    }
    // When the option is absent this is the default "spreadsheet", so the check passes without a
    // special case. The comparison is case-sensitive: "RFC4180" is refused.
    const QString form = value("csv-format");
    if (form != QLatin1String("spreadsheet") && form != QLatin1String("rfc4180")) {
        error = QStringLiteral("--csv-format needs \"spreadsheet\" or \"rfc4180\", not \"%1\"")
                    .arg(form);
        return false;
    }
    options.csvForTools = form == QLatin1String("rfc4180");
    options.reportPerson = value("report").trimmed();
    // Each pair ties an option's name to the field it fills, so both days go through the same
    // checks and the messages name the right option.
    for (const auto& [name, day] :
         {std::pair{"from", &options.reportFrom}, std::pair{"to", &options.reportTo}}) {
        // The skipped day stays an invalid QDate, which stands for an open end of the period.
        if (!set(name)) continue;
        *day = QDate::fromString(value(name), Qt::ISODate);
        // Impossible days fail here as well as malformed text, for example the 30th of February.
        // As this comes before the --report test, a bad date is reported first.
        if (!day->isValid()) {
            error = QStringLiteral("--%1 needs a date as YYYY-MM-DD, not \"%2\"")
                        .arg(QLatin1String(name), value(name));
            return false;
        }
        if (!set("report")) {
            error = QStringLiteral("--%1 goes with --report").arg(QLatin1String(name));
            return false;
        }
    }
    // The order matters only when both ends are given. Equal days pass and make a report of a
    // single day.
    if (options.reportFrom.isValid() && options.reportTo.isValid() &&
        options.reportFrom > options.reportTo) {
        error = QStringLiteral("--from %1 is after --to %2")
                    .arg(options.reportFrom.toString(Qt::ISODate),
                         options.reportTo.toString(Qt::ISODate));
        return false;
    }
    // From here on the modes exclude each other: the first one set in this chain decides how the
    // positional arguments are read. Several branches also refuse --export-csv, which would claim
    // the same argument for its own file.
    if (set("journal")) {
        // A mistyped word is a usage error, said before the journal is opened or made.
        const QString action = positional.value(0);
        // No word at all is accepted, and so is "list" on its own. "resend" may carry one further
        // word and "export" must carry exactly one, so "export" alone and "list x" are both
        // refused.
        if (!positional.isEmpty() && !(action == QLatin1String("list") && positional.size() == 1) &&
            !(action == QLatin1String("resend") && positional.size() <= 2) &&
            !(action == QLatin1String("export") && positional.size() == 2)) {
            error = QStringLiteral("--journal takes: list, resend [UUID], export FILE");
            return false;
        }
        options.journal = true;
        options.journalWords = positional;
    } else if (set("report")) {
        if (options.reportPerson.isEmpty() || positional.size() != 1 || set("export-csv")) {
            error = QStringLiteral("--report needs a person and a file: "
                                   "--report PERSON FILE.pdf [--from DATE --to DATE]");
            return false;
        }
        options.reportFile = positional.first();
    } else if (set("copy-store")) {
        options.copyFrom = value("copy-store");
        if (options.copyFrom.isEmpty() || positional.size() != 1 || set("export-csv")) {
            error = QStringLiteral("--copy-store needs two stores: --copy-store FROM TO");
            return false;
        }
        options.copyTo = positional.first();
    } else if (set("add-home-role")) {
        options.homeRole = value("add-home-role");
        if (options.homeRole.isEmpty() || positional.size() != 1 || set("export-csv")) {
            error = QStringLiteral("--add-home-role needs a role and a person: "
                                   "--data postgresql://... --add-home-role ROLE PERSON");
            return false;
        }
        // Only the person is trimmed; the role is passed on exactly as typed.
        options.homeRolePerson = positional.first().trimmed();
    } else if (set("export-csv")) {
        if (options.exportPerson.isEmpty() || positional.size() != 1) {
            error = QStringLiteral("--export-csv needs a person and a file: "
                                   "--export-csv PERSON FILE");
            return false;
        }
        options.exportFile = positional.first();
    } else if (!positional.isEmpty()) {
        // With no mode chosen, nothing takes a positional argument. This also catches a name typed
        // without quotes: in "--person Anna Maria" the option takes "Anna", and "Maria" ends up
        // here.
        error = QStringLiteral("Unexpected argument '%1'").arg(positional.first());
        return false;
    }
    // An explicit time wins, and 0 is valid. Otherwise --quit-after alone gives 1500, while
    // --quit-after with --dump, --play or --screenshot leaves the field at its initial -1.
    if (set("close-after")) {
        if (!ReadInt(value("close-after"), "close-after", options.closeAfterMs, error))
            return false;
        // A negative time would mean never: an unattended run would wait for ever.
        if (options.closeAfterMs < 0) {
            error = QStringLiteral("--close-after needs 0 or more milliseconds, not %1")
                        .arg(options.closeAfterMs);
            return false;
        }
    } else if (options.quitAfter && options.playScript.isEmpty() && options.dumpFile.isEmpty() &&
               options.screenshotDir.isEmpty()) {
        // With a script, or waiting for the first screen, the run closes the window itself.
        options.closeAfterMs = 1500;
    }
    // The second number is read only if the first was good, so `error` keeps the message about the
    // first bad one. Negative numbers are accepted, but an empty value, as in "--param1=", is not
    // a number and fails.
    return ReadInt(value("param1"), "param1", options.hostParam1, error) &&
           ReadInt(value("param2"), "param2", options.hostParam2, error);
}

// Builds a parser of its own and parses nothing, so the text does not depend on the arguments
// given and can be had after a failed parse too.
QString HostUsage() {
    QCommandLineParser parser;
    AddOptions(parser);
    return parser.helpText();
}
