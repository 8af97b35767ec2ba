// tivorn-host: loads an exercise module and runs its trainings, as the suite's
// hosts do. See --help for the unattended options.

#include "host/HostOptions.h"
#include "host/HostSession.h"
#include "host/ModuleLibrary.h"
#include "host/ResultFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

enum ExitCode { kOk = 0, kNoModule = 1, kNotInitialised = 2, kBadArguments = 64 };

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
    std::printf("%s\n%s\n%s\n", qPrintable(Field(info.Kind, sizeof info.Kind)),
                qPrintable(Field(info.Title, sizeof info.Title)),
                qPrintable(Field(info.Id, sizeof info.Id)));
    return kOk;
}

// Printing the description, the usage or an unattended run needs no screen:
// without one they run on Qt's offscreen platform instead of failing.
void UseOffscreenWhenHeadless(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--info") || !std::strcmp(a, "--help") ||
            !std::strcmp(a, "--quit-after")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenWhenHeadless(argc, argv);
    QApplication app(argc, argv);
    HostOptions options;
    QString error;
    if (!ParseHostOptions(app.arguments(), options, error)) {
        std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(error));
        return kBadArguments;
    }
    const bool interactive = !options.quitAfter && !options.info;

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
    QTimer::singleShot(0, &app, [&] {
        session.ShowWindow();
        if (options.start) session.RunTraining(options.hostParam1, options.hostParam2);
        if (options.quitAfter) QApplication::quit();
    });
    const int code = app.exec();
    session.Close();
    return code;
}
