// SPDX-License-Identifier: GPL-3.0-or-later
// tivorn-host: loads an exercise module and runs its trainings, as the suite's
// hosts do. See --help for the unattended options.

#include "host/app/JournalCommand.h"
#include "host/history/HistoryCsv.h"
#include "host/history/HistoryReport.h"
#include "host/history/HistoryView.h"
#include "host/module/ModuleFiles.h"
#include "host/module/ModuleLibrary.h"
#include "host/patient/PatientSession.h"
#include "host/play/HostExitCode.h"
#include "host/play/OutputChecks.h"
#include "host/play/PlayScript.h"
#include "host/play/ProblemReport.h"
#include "host/play/UnattendedRun.h"
#include "host/records/ResultFormat.h"
#include "host/store/HomeAccess.h"
#include "host/store/HostStore.h"
#include "host/store/StoreChoice.h"
#include "host/store/StoreCopy.h"
#include "host/store/StoreLocation.h"
#include "host/window/HostOptions.h"
#include "host/window/HostSession.h"
#include "host/window/PolishTranslation.h"
#include "host/window/StartupWarmup.h"
#include "platform/files/FileSystem.h"
#include "platform/files/InstallLayout.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

QString Field(const char* text, std::size_t size) {
    return RecordText(std::string(text, strnlen(text, size)).c_str());
}

int PrintInfo(const ModuleExports& exports) {
    SCRIPT_INIT info{};
    exports.getScriptInfo(&info);
    const QString id = Field(info.Id, sizeof info.Id);
    std::printf("Kind: %s\nTitle: %s\nIdentifier: %s\nLog: %s\n",
                qPrintable(Field(info.Kind, sizeof info.Kind)),
                qPrintable(Field(info.Title, sizeof info.Title)), qPrintable(id),
                qPrintable(ModuleFilesFor(QString::fromStdString(ProgramFolder()), id).logFolder));
    return kOk;
}

// The description shows no window, and an unattended run without a screen is
// still a run: both go to Qt's offscreen platform instead of failing to connect.
void UseOffscreenWhenNoWindowIsNeeded(const HostOptions& options) {
    if (options.info) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    if (!options.quitAfter || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Qt says on every start that XDG_RUNTIME_DIR is not set (it picks a folder of its
// own), and the offscreen platform that it cannot pass size hints on; neither is
// news for the user. Everything else goes through.
QtMessageHandler qtHandler = nullptr;
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
        text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (qtHandler) qtHandler(type, context, text);
}

QString DataFile(const HostOptions& options) {
    return StoreChoice::Effective(options.dataFile);
}

// Said before SQLite sees the file: on a device or a pipe it would hang, or leave
// its journal beside the device. A server's address is the store's to check.
// An export or a report only reads: opening a file that is not there would make an empty store.
QString DataFileMessage(const HostOptions& options, bool mustExist = false) {
    StoreLocation location;
    QString refused;
    const bool parsed = StoreLocation::Parse(DataFile(options), location, refused);
    // An address given on the command line that can never be used is refused before a
    // training that could be stored nowhere; a saved one can still be mended in the window.
    if (!parsed && !options.dataFile.isEmpty())
        return QStringLiteral("cannot use the database: %1").arg(refused);
    if (parsed && location.IsServer()) return QString();
    if (mustExist && !QFileInfo::exists(DataFile(options)))
        return QStringLiteral("no database at %1").arg(DataFile(options));
    const QString problem = DatabaseFileProblem(DataFile(options));
    return problem.isEmpty() ? QString()
                             : QStringLiteral("cannot use %1 as the database: %2")
                                   .arg(DataFile(options), problem);
}

// The person an export or a report is of, from the database; says why when it is not there.
std::optional<Person> OpenPerson(HostStore& store, const HostOptions& options,
                                 const QString& name) {
    if (const QString message = DataFileMessage(options, true); !message.isEmpty()) {
        std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(message));
        return std::nullopt;
    }
    if (!store.Open(DataFile(options))) {
        std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(store.Problem()));
        return std::nullopt;
    }
    bool ambiguous = false;
    const auto person = store.FindPerson(name, &ambiguous);
    if (!person)
        std::fprintf(stderr, "tivorn-host: no person named \"%s\" in %s%s\n", qPrintable(name),
                     qPrintable(store.Path()),
                     ambiguous ? " (more than one has that name: give the identifier)" : "");
    return person;
}

int ExportCsv(const HostOptions& options) {
    HostStore store;
    const auto person = OpenPerson(store, options, options.exportPerson);
    if (!person) return kExportFailed;
    QSaveFile file(options.exportFile);
    const CsvFormat format = options.csvForTools ? CsvFormat::Rfc4180 : CsvFormat::Spreadsheet;
    if (file.open(QIODevice::WriteOnly)) {
        // Written as read: a history of any length takes the memory of a row.
        HistoryCsv csv(file, format, *person);
        const bool read = store.ForEachTraining(person->id, DateRange{},
                                                [&](const TrainingRecord& t) { csv.Write(t); });
        if (!read) {
            std::fprintf(stderr, "tivorn-host: cannot read the trainings: %s\n",
                         qPrintable(store.Problem()));
            return kExportFailed;
        }
        if (csv.Ok() && file.commit()) return kOk;
    }
    std::fprintf(stderr, "tivorn-host: cannot write %s: %s\n", qPrintable(options.exportFile),
                 qPrintable(file.errorString()));
    return kExportFailed;
}

// The report draws its chart with widgets, on Qt's offscreen platform: no display is needed.
int WriteReport(int argc, char** argv, const HostOptions& options) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tivorn-host"));
    // The chart library lies in the program folder.
    const ScopedProgramFolder programFolder(
        HostProgramFolder(QCoreApplication::applicationDirPath()).toStdString());
    const PolishTranslation polish;
    HostStore store;
    const auto person = OpenPerson(store, options, options.reportPerson);
    if (!person) return kExportFailed;
    const DateRange range{options.reportFrom, options.reportTo};
    QString error;
    HistoryReport::Heading heading;
    heading.person = *person;
    heading.range = range;
    heading.printedOn = QDateTime::currentDateTime();
    // Read from the store again for each pass: the history is never held whole.
    const HistoryReport report = HistoryView::ReportOf(
        heading, [&store, &person, &range](const HistoryReport::Visit& visit) {
            return store.ForEachTraining(person->id, range, visit);
        });
    if (!report.WritePdf(options.reportFile, &error)) {
        std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(error));
        return kExportFailed;
    }
    return kOk;
}

int CopyStore(const HostOptions& options) {
    StoreCopy::Counts counts;
    QString error;
    const bool ok = StoreCopy::Copy(options.copyFrom, options.copyTo, counts, error);
    std::printf("copied: %d people, %d settings, %d plans, %d trainings; %d trainings were there "
                "already\n",
                counts.people, counts.settings, counts.plans, counts.trainings, counts.skipped);
    for (const QString& row : counts.skippedRows)
        std::printf("skipped, the target cannot take it: %s\n", qPrintable(row));
    if (ok) return kOk;
    std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(error));
    return kExportFailed;
}

// The role's name is checked before the server is asked for the person.
int PrintHomeRoleSql(const HostOptions& options) {
    StoreLocation location;
    QString error;
    if (!StoreLocation::Parse(DataFile(options), location, error) || !location.IsServer()) {
        std::fprintf(stderr, "tivorn-host: --add-home-role needs --data postgresql://...\n");
        return kBadArguments;
    }
    if (!HomeAccess::IsRoleName(options.homeRole)) {
        std::fprintf(stderr,
                     "tivorn-host: a home role's name is lower-case letters, digits and _, "
                     "starting with a letter, not \"%s\"\n",
                     qPrintable(options.homeRole));
        return kBadArguments;
    }
    HostStore store;
    const auto person = OpenPerson(store, options, options.homeRolePerson);
    if (!person) return kExportFailed;
    if (store.Away()) {
        std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(store.Problem()));
        return kExportFailed;
    }
    std::printf(
        "%s", qPrintable(HomeAccess::AddRoleSql(options.homeRole, person->id, location.database)));
    return kOk;
}

// The usage, the CSV export, the store copy and bad arguments need no window system at all.
int RunWithoutWindow(int argc, char** argv, const HostOptions& options, const QString& error) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tivorn-host"));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "tivorn-host: %s\n\n%s", qPrintable(error), qPrintable(HostUsage()));
        return kBadArguments;
    }
    if (options.help) {
        std::printf("%s", qPrintable(HostUsage()));
        return kOk;
    }
    if (!options.copyFrom.isEmpty()) return CopyStore(options);
    if (options.journal) {
        QString problem;
        if (JournalCommand::Run(options.journalWords, problem)) return kOk;
        std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(problem));
        return kExportFailed;
    }
    if (!options.homeRole.isEmpty()) return PrintHomeRoleSql(options);
    return ExportCsv(options);
}

// The patient's window in place of the therapist's, under the same unattended run.
int RunPatient(const HostOptions& options, bool interactive, ModuleLibrary& module,
               PlayScript& script) {
    PatientSession session(options, module, Application, Screen);
    UnattendedRun run(options, interactive, module.Exports(), std::move(script),
                      {[&session] { session.ShowWindow(); }, [&session] { session.RunTraining(); },
                       [&session] { session.Close(); },
                       [&session] { return session.ResultsFileFailures(); }});
    QString error;
    if (!session.Open(error)) {
        ReportProblem(error, interactive, QStringLiteral("Ćwiczenia nie można uruchomić."));
        return kNotInitialised;
    }
    return run.Exec();
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit then fails the write like a full disk, instead of ending the host.
    std::signal(SIGXFSZ, SIG_IGN);
    qtHandler = qInstallMessageHandler(FilterQtMessages);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    HostOptions options;
    QString error;
    if (!ParseHostOptions(arguments, options, error) || !options.NeedsWindow()) {
        if (error.isEmpty() && !options.help && !options.reportPerson.isEmpty())
            return WriteReport(argc, argv, options);
        return RunWithoutWindow(argc, argv, options, error);
    }
    UseOffscreenWhenNoWindowIsNeeded(options);
    // Begun while the application connects to the display, and over (or waited
    // for) before anything else is built.
    std::optional<StartupWarmup> warmup;
    if (!options.info) warmup.emplace();
    QApplication app(argc, argv);
    warmup.reset();
    QCoreApplication::setApplicationName(QStringLiteral("tivorn-host"));
    // The module, through the host's slot, finds its archive and log from here too.
    const ScopedProgramFolder programFolder(
        HostProgramFolder(QCoreApplication::applicationDirPath()).toStdString());
    const PolishTranslation polish;
    if (!polish.Loaded())
        std::fprintf(stderr, "tivorn-host: Qt's Polish translation is not installed "
                             "(package qt6-translations-l10n)\n");
    if (options.modulePath.isEmpty())
        options.modulePath =
            QDir(QString::fromStdString(ProgramFolder())).filePath(QStringLiteral("libtivorn.so"));
    const bool interactive = !options.quitAfter && !options.info;

    PlayScript script;
    if (!options.playScript.isEmpty() && !ReadPlayScript(options.playScript, script, error)) {
        std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(error));
        return kBadArguments;
    }
    // Only an unattended run answers dialogs itself; in any other a person does.
    if (interactive) {
        for (const PlayStep& step : script.steps) {
            if (step.kind != PlayStep::Answer) continue;
            std::fprintf(stderr,
                         "tivorn-host: %s:%d: answer needs --quit-after; without it the "
                         "person answers the dialogs\n",
                         qPrintable(script.path), step.line);
            return kBadArguments;
        }
    }
    if (const QString message = options.info ? QString() : DataFileMessage(options);
        !message.isEmpty()) {
        ReportProblem(message, interactive,
                      QStringLiteral("Nie można użyć wskazanej bazy danych."));
        return kCannotWriteOutput;
    }
    if (const QString problem = OutputProblem(options); !problem.isEmpty()) {
        ReportProblem(problem, interactive);
        return kCannotWriteOutput;
    }

    ModuleLibrary module(options.modulePath.toStdString());
    // Some broken libraries crash the loader itself: look at the file first.
    if (const QString problem = ModuleFileProblem(options.modulePath); !problem.isEmpty()) {
        ReportProblem(QStringLiteral("Cannot load module %1: %2").arg(options.modulePath, problem),
                      interactive, QStringLiteral("Nie można wczytać ćwiczenia."));
        return kNoModule;
    }
    if (!module.Load(&error)) {
        ReportProblem(error, interactive, QStringLiteral("Nie można wczytać ćwiczenia."));
        return kNoModule;
    }
    if (options.info) return PrintInfo(module.Exports());

    // The host's own application and screen objects are handed to the module.
    Application->SetTitle("Tivorn");
    if (!options.patient.isEmpty()) return RunPatient(options, interactive, module, script);
    HostSession session(options, module, Application, Screen);
    // Made before the module initialises: an unattended run answers its first dialogs too.
    UnattendedRun run(
        options, interactive, module.Exports(), std::move(script),
        {[&session] { session.ShowWindow(); },
         [&session, &options] { session.RunTraining(options.hostParam1, options.hostParam2); },
         [&session] { session.Close(); }, [&session] { return session.ResultsFileFailures(); },
         [&session] { return session.RecordsNotKept(); }});
    if (!session.Open(error)) {
        ReportProblem(error, interactive, QStringLiteral("Ćwiczenia nie można uruchomić."));
        return kNotInitialised;
    }
    return run.Exec();
}
