// tivorn-host: loads an exercise module and runs its trainings, as the suite's
// hosts do. See --help for the unattended options.

#include "host/ControlLookup.h"
#include "host/FirstScreenCapture.h"
#include "host/HistoryModel.h"
#include "host/HostOptions.h"
#include "host/HostSession.h"
#include "host/HostStore.h"
#include "host/ModuleFiles.h"
#include "host/ModuleLibrary.h"
#include "host/OutputChecks.h"
#include "host/PlayDriver.h"
#include "host/PlayScript.h"
#include "host/ResultFormat.h"
#include "host/StoreChoice.h"
#include "host/StoreCopy.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

enum ExitCode {
    kOk = 0,
    kNoModule = 1,
    kNotInitialised = 2,
    kUnattendedFailed = 3,
    kExportFailed = 4,
    kBadArguments = 64,
    kCannotWriteOutput = 73
};

// How long a training may go on after its play script is over before an
// unattended run closes it.
constexpr int kPlayGraceMs = 10000;
// An unattended run that waits for the first screen closes the window this long
// after it, or after the longer wait when no screen comes.
constexpr int kAfterFirstScreenMs = 1000;
constexpr int kFirstScreenWaitMs = 30000;

void Report(const QString& message, bool interactive) {
    std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(message));
    if (interactive) QMessageBox::critical(nullptr, QStringLiteral("Tivorn host"), message);
}

QString Field(const char* text, std::size_t size) {
    return RecordText(std::string(text, strnlen(text, size)).c_str());
}

int PrintInfo(const ModuleExports& exports) {
    SCRIPT_INIT info{};
    exports.getScriptInfo(&info);
    std::printf("Kind: %s\nTitle: %s\nIdentifier: %s\n",
                qPrintable(Field(info.Kind, sizeof info.Kind)),
                qPrintable(Field(info.Title, sizeof info.Title)),
                qPrintable(Field(info.Id, sizeof info.Id)));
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

int ExportCsv(const HostOptions& options) {
    HostStore store;
    if (!store.Open(DataFile(options))) {
        std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(store.Problem()));
        return kExportFailed;
    }
    const auto person = store.FindPerson(options.exportPerson);
    if (!person) {
        std::fprintf(stderr, "tivorn-host: no person named \"%s\" in %s\n",
                     qPrintable(options.exportPerson), qPrintable(store.Path()));
        return kExportFailed;
    }
    QSaveFile file(options.exportFile);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(HistoryCsv(store.Trainings(person->id))) < 0 || !file.commit()) {
        std::fprintf(stderr, "tivorn-host: cannot write %s: %s\n", qPrintable(options.exportFile),
                     qPrintable(file.errorString()));
        return kExportFailed;
    }
    return kOk;
}

int CopyStore(const HostOptions& options) {
    StoreCopy::Counts counts;
    QString error;
    const bool ok = StoreCopy::Copy(options.copyFrom, options.copyTo, counts, error);
    std::printf("copied: %d people, %d settings, %d trainings; %d trainings were there already\n",
                counts.people, counts.settings, counts.trainings, counts.skipped);
    if (ok) return kOk;
    std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(error));
    return kExportFailed;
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
    return ExportCsv(options);
}

} // namespace

int main(int argc, char** argv) {
    qtHandler = qInstallMessageHandler(FilterQtMessages);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    HostOptions options;
    QString error;
    if (!ParseHostOptions(arguments, options, error) || !options.NeedsWindow())
        return RunWithoutWindow(argc, argv, options, error);
    UseOffscreenWhenNoWindowIsNeeded(options);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tivorn-host"));
    if (options.modulePath.isEmpty())
        options.modulePath =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libtivorn.so"));
    const bool interactive = !options.quitAfter && !options.info;

    PlayScript script;
    if (!options.playScript.isEmpty() && !ReadPlayScript(options.playScript, script, error)) {
        std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(error));
        return kBadArguments;
    }
    // Said before anything starts: records a training could not store would be lost.
    if (!options.resultsFile.isEmpty()) {
        QFile results(options.resultsFile);
        if (QFileInfo(results).isDir() || !results.open(QIODevice::WriteOnly | QIODevice::Append)) {
            Report(QStringLiteral("cannot write results to %1: %2")
                       .arg(options.resultsFile, QFileInfo(results).isDir()
                                                     ? QStringLiteral("it is a folder")
                                                     : results.errorString()),
                   interactive);
            return kCannotWriteOutput;
        }
    }
    if (!options.dumpFile.isEmpty()) {
        if (const QString problem = FileWriteProblem(options.dumpFile); !problem.isEmpty()) {
            Report(QStringLiteral("cannot write the control tree to %1: %2")
                       .arg(options.dumpFile, problem),
                   interactive);
            return kCannotWriteOutput;
        }
    }
    if (!options.screenshotDir.isEmpty()) {
        if (const QString problem = FolderWriteProblem(options.screenshotDir); !problem.isEmpty()) {
            Report(QStringLiteral("cannot save screenshots in %1: %2")
                       .arg(options.screenshotDir, problem),
                   interactive);
            return kCannotWriteOutput;
        }
    }

    // Unattended runs must never wait for a person: dialogs are written out instead.
    std::unique_ptr<ScopedDialogAnswerer> answerer;
    if (!interactive) {
        answerer = std::make_unique<ScopedDialogAnswerer>(mrOk);
        answerer->SetResponder([](const DialogRequest& request) {
            std::fprintf(stderr, "tivorn-host: dialog: %s\n", request.text.ToUtf8().c_str());
            return request.kind == DialogRequest::MessageBox ? IDOK : mrOk;
        });
    }

    ModuleLibrary module(options.modulePath.toStdString());
    // Some broken libraries crash the loader itself: look at the file first.
    if (const QString problem = ModuleFileProblem(options.modulePath); !problem.isEmpty()) {
        Report(QStringLiteral("Cannot load module %1: %2").arg(options.modulePath, problem),
               interactive);
        return kNoModule;
    }
    if (!module.Load(&error)) {
        Report(error, interactive);
        return kNoModule;
    }
    if (options.info) return PrintInfo(module.Exports());

    // The host's own application and screen objects are handed to the module.
    Application->SetTitle("Tivorn host");
    HostSession session(options, module, Application, Screen);
    if (!session.Open(error)) {
        Report(error, interactive);
        return kNotInitialised;
    }

    FirstScreenCapture capture(module.Exports(), options.dumpFile, options.screenshotDir);
    std::unique_ptr<PlayDriver> driver;
    bool unattendedFailed = false;
    int trainingsRunning = 0;
    QTimer grace;
    grace.setSingleShot(true);
    auto closeExercise = [&] {
        if (TControl* form = ExerciseForm(module.Exports()); form && form->Widget()->isVisible())
            form->Widget()->close();
    };
    QObject::connect(&grace, &QTimer::timeout, &app, closeExercise);
    auto quitWhenDone = [&] {
        if (!options.quitAfter || (driver && driver->IsRunning())) return;
        if (trainingsRunning > 0) {
            // The script is over; a training it left running gets a moment to end.
            if (!grace.isActive())
                grace.start(options.closeAfterMs >= 0 ? options.closeAfterMs : kPlayGraceMs);
            return;
        }
        QApplication::quit();
    };
    // Without a script or a fixed time, a run for --dump or --screenshot closes the
    // window once its first screen has been taken.
    const bool awaitFirstScreen = options.quitAfter && options.closeAfterMs < 0 &&
                                  options.playScript.isEmpty() &&
                                  (!options.dumpFile.isEmpty() || !options.screenshotDir.isEmpty());
    QTimer firstScreenWait;
    firstScreenWait.setSingleShot(true);
    QObject::connect(&firstScreenWait, &QTimer::timeout, &app, closeExercise);
    QObject::connect(&capture, &FirstScreenCapture::captured, &app, [&] {
        if (awaitFirstScreen) firstScreenWait.start(kAfterFirstScreenMs);
    });
    auto runTraining = [&] {
        if (awaitFirstScreen && !capture.Captured()) firstScreenWait.start(kFirstScreenWaitMs);
        ++trainingsRunning;
        session.RunTraining(options.hostParam1, options.hostParam2);
        --trainingsRunning;
        quitWhenDone();
    };
    if (!options.playScript.isEmpty()) {
        driver = std::make_unique<PlayDriver>(std::move(script), module.Exports(),
                                              options.screenshotDir, runTraining);
        QObject::connect(driver.get(), &PlayDriver::finished, &app, [&](bool ok) {
            if (!ok) {
                Report(driver->Error(), interactive);
                unattendedFailed = true;
                closeExercise();
            }
            quitWhenDone();
        });
    }
    QTimer::singleShot(0, &app, [&] {
        session.ShowWindow();
        capture.Start();
        if (driver) driver->Start();
        if (options.start)
            runTraining();
        else
            quitWhenDone();
    });
    int code = app.exec();
    if (!options.dumpFile.isEmpty() && !capture.Captured()) {
        Report(QStringLiteral("no task screen was shown; %1 was not written").arg(options.dumpFile),
               false);
        unattendedFailed = true;
    }
    if (!capture.Error().isEmpty()) {
        Report(capture.Error(), false);
        unattendedFailed = true;
    }
    session.Close();
    if (code == kOk && unattendedFailed) code = kUnattendedFailed;
    return code;
}
