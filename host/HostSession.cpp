#include "host/HostSession.h"

#include "host/HostWindow.h"
#include "host/ResultFormat.h"
#include "platform/ui/TPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

HostSession* HostSession::current_ = nullptr;

namespace {

// Long enough for the exercise window to be laid out before it is captured.
constexpr int kScreenshotDelayMs = 800;

} // namespace

HostSession::HostSession(const HostOptions& options, ModuleLibrary& module,
                         TApplication* application, TScreen* screen)
    : options_(options), module_(module), application_(application), screen_(screen) {
    current_ = this;
}

HostSession::~HostSession() {
    Close();
    if (current_ == this) current_ = nullptr;
}

bool HostSession::Open(QString& error) {
    const ModuleExports& e = module_.Exports();
    window_ = std::make_unique<HostWindow>();
    SCRIPT_INIT info{};
    e.getScriptInfo(&info);
    window_->SetScriptInfo(info);
    window_->SetHostValues(options_.hostParam1, options_.hostParam2);

    initialised_ = true;
    if (e.initializeScriptForms(application_, screen_) != 0) {
        error = QStringLiteral(
                    "Module %1 could not be initialised (InitializeScriptForms returned -1); "
                    "its log folder tells why.")
                    .arg(QString::fromStdString(module_.Path()));
        Close();
        return false;
    }
    if (TPanel* panel = e.getPanelAddress()) window_->EmbedPanel(panel);
    e.setCallbackFunction(&HostSession::ReceiveResults);
    connect(window_.get(), &HostWindow::startRequested, this,
            [this](int first, int second) { RunTraining(first, second); });
    window_->SetStatus(QStringLiteral("Module ready."));
    return true;
}

void HostSession::ShowWindow() {
    window_->show();
    QApplication::processEvents();
    SaveScreenshot(window_.get(), QStringLiteral("host.png"));
}

int HostSession::RunTraining(int hostParam1, int hostParam2) {
    if (!initialised_) return -1;
    const int number = ++trainings_;
    QTimer watcher;
    watcher.setSingleShot(true);
    const bool shoot = !options_.screenshotDir.isEmpty();
    if (shoot || options_.closeAfterMs >= 0) {
        connect(&watcher, &QTimer::timeout, this, [this, shoot, number] {
            QWidget* exercise = ExerciseWindow();
            if (exercise == nullptr) return;
            if (shoot) SaveScreenshot(exercise, QStringLiteral("exercise-%1.png").arg(number));
            if (options_.closeAfterMs >= 0) exercise->close();
        });
        watcher.start(options_.closeAfterMs >= 0 ? options_.closeAfterMs : kScreenshotDelayMs);
    }
    window_->SetStartEnabled(false);
    window_->SetStatus(QStringLiteral("Training %1 running…").arg(number));
    const int result = module_.Exports().showExerForm(hostParam1, hostParam2);
    watcher.stop();
    window_->SetStartEnabled(true);
    window_->SetStatus(QStringLiteral("Training %1: ShowExerForm(%2, %3) returned %4.")
                           .arg(number)
                           .arg(hostParam1)
                           .arg(hostParam2)
                           .arg(result));
    QApplication::processEvents();
    SaveScreenshot(window_.get(), QStringLiteral("host-after-%1.png").arg(number));
    return result;
}

void HostSession::Close() {
    if (window_) window_->ReleasePanel();
    if (initialised_ && module_.IsLoaded()) {
        module_.Exports().finalizeScriptForms();
        // Deferred deletions of the module's widgets must run while its code is loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    initialised_ = false;
    module_.Unload();
}

void HostSession::ReceiveResults(TRN_RESULTS& results) {
    if (current_ != nullptr) current_->OnResults(results);
}

void HostSession::OnResults(const TRN_RESULTS& results) {
    ++received_;
    const QByteArray line = ResultsJsonLine(results);
    std::printf("results: %s\n", line.constData());
    std::fflush(stdout);
    if (!options_.resultsFile.isEmpty()) {
        QFile file(options_.resultsFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(line + '\n');
        else
            std::fprintf(stderr, "tivorn-host: cannot write %s\n",
                         qPrintable(options_.resultsFile));
    }
    if (window_) window_->AddResults(results);
}

void HostSession::SaveScreenshot(QWidget* widget, const QString& name) const {
    if (options_.screenshotDir.isEmpty() || widget == nullptr) return;
    QDir().mkpath(options_.screenshotDir);
    const QString path = QDir(options_.screenshotDir).filePath(name);
    if (!widget->grab().save(path))
        std::fprintf(stderr, "tivorn-host: cannot save %s\n", qPrintable(path));
}

QWidget* HostSession::ExerciseWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // Without a modality flag: the newest visible top-level window that is not ours.
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != window_.get()) found = w;
    return found;
}
