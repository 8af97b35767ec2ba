// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/patient/PatientSession.h"

#include "host/material/MaterialProgramFolder.h"
#include "host/patient/PatientWindow.h"
#include "host/records/ResultFormat.h"
#include "host/store/StoreChoice.h"
#include "host/store/WorkstationName.h"
#include "host/window/ModuleForms.h"
#include "host/window/PanelSettings.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/TPanel.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>

#include <cstdio>

// Ties one person's store, the module and the patient's window together. Open goes through them in
// that order: the store supplies the material the module is started over, and the window is made
// only once the module runs. A request from the window leads to RunTraining, which calls the
// module's exercise form; results come back through a static callback that finds the session by
// this pointer, and are then stored, printed and shown. Close takes everything down again, and
// both a failed module start and the destructor go through it.
PatientSession* PatientSession::current_ = nullptr;

PatientSession::PatientSession(const HostOptions& options, ModuleLibrary& module,
                               TApplication* application, TScreen* screen)
    : options_(options), module_(module), application_(application), screen_(screen),
      resultsFile_(options.resultsFile) {
    current_ = this;
}

// Close runs while current_ is still set, so a result delivered during finalising would still find
// its session. The comparison keeps an older session's end from unhooking a newer one.
PatientSession::~PatientSession() {
    Close();
    if (current_ == this) current_ = nullptr;
}

bool PatientSession::Open(QString& error) {
    // A journal of its own: what waits is this person's alone.
    store_.SetJournalPath(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                              .filePath(QStringLiteral("patient-journal.sqlite")));
    // This has to come first: the material, the plan and the name used below are all read from the
    // open store.
    if (!store_.Open(StoreChoice::Effective(options_.dataFile), options_.patient)) {
        error = store_.Problem();
        return false;
    }
    SCRIPT_INIT info{};
    module_.Exports().getScriptInfo(&info);
    // Set before Start is tried, so that Close also finishes a module whose start failed.
    initialised_ = true;
    // The person's own material when they have it, else, or when it cannot be
    // used, the default one.
    const QString programFolder = QString::fromStdString(ProgramFolder());
    QString problem;
    moduleFolder_ = MaterialProgramFolder::For(store_.Material(), programFolder,
                                               MaterialProgramFolder::CacheFolder(), problem);
    // A problem with the person's material is only reported; the run goes on with the folder that
    // was returned.
    if (!problem.isEmpty()) std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(problem));
    bool started = false;
    {
        // The block confines the changed program folder to this Start; the second attempt below
        // runs outside it, under the default folder.
        const ScopedProgramFolder folder(moduleFolder_.toStdString());
        started = ModuleForms::Start(module_, info, application_, screen_, panel_, error);
    }
    // A second attempt makes sense only if the first used another folder. The module is finished
    // before it is started again, and the first message is cleared so that a successful retry
    // leaves no error behind.
    if (!started && moduleFolder_ != programFolder) {
        std::fprintf(stderr, "tivorn-host: %s; the default material is used\n", qPrintable(error));
        ModuleForms::Finish(module_);
        moduleFolder_ = programFolder;
        error.clear();
        started = ModuleForms::Start(module_, info, application_, screen_, panel_, error);
    }
    if (!started) {
        Close();
        return false;
    }
    module_.Exports().setCallbackFunction(&PatientSession::ReceiveResults);
    window_ = std::make_unique<PatientWindow>(store_.Name());
    // Drops requests that arrive while a training is still running; RunTraining makes the same
    // check for its other callers.
    connect(window_.get(), &PatientWindow::practiseRequested, this, [this] {
        if (!training_) RunTraining();
    });
    connect(window_.get(), &PatientWindow::left, this, [] { QApplication::quit(); });
    ShowWeek();
    return true;
}

// Recomputes the week from the store's trainings as of today. It also replaces the notice,
// clearing it when the store is not away, so a caller with a notice of its own must set it
// afterwards.
void PatientSession::ShowWeek() {
    const PracticePlan& plan = store_.Plan();
    window_->SetWeek(WeekPractice::Of(store_.Trainings(), plan, QDate::currentDate()), plan);
    window_->SetNotice(store_.Away()
                           ? QStringLiteral("Brak połączenia z przychodnią: wyniki zapiszą się "
                                            "tutaj i zostaną wysłane później.")
                           : QString());
}

void PatientSession::ShowWindow() {
    // The whole screen even where no window manager makes it so.
    if (const QScreen* screen = window_->screen()) window_->setGeometry(screen->geometry());
    window_->showFullScreen();
    QApplication::processEvents();
    SaveScreenshot(QStringLiteral("patient.png"));
}

// Returns -1 without starting anything when the module is not initialised or a training is already
// running; otherwise the value is the one showExerForm returned.
int PatientSession::RunTraining() {
    if (!initialised_ || training_) return -1;
    // The plan's settings, whatever the panel held: the patient changes none.
    if (panel_ && !store_.Plan().settings.isEmpty())
        for (const QString& skipped : PanelSettings::Restore(panel_, store_.Plan().settings))
            std::fprintf(stderr, "tivorn-host: plan setting skipped: %s\n", qPrintable(skipped));
    // Tells a training that delivered results from one that did not: if the count was 2 and is
    // still 2 afterwards, no screenshot is taken.
    const int before = received_;
    training_ = true;
    // This blocks the start key as well, because the window's key handler checks whether the
    // button is enabled.
    window_->SetPractiseEnabled(false);
    int result = -1;
    {
        // The window reads its sounds and pictures from the archive it was made over.
        const ScopedProgramFolder folder(moduleFolder_.toStdString());
        result = module_.Exports().showExerForm(options_.hostParam1, options_.hostParam2);
    }
    training_ = false;
    window_->SetPractiseEnabled(true);
    window_->activateWindow();
    QApplication::processEvents();
    if (received_ > before) SaveScreenshot(QStringLiteral("patient-after.png"));
    return result;
}

// Static because the module takes a plain function pointer, which carries no object. Without a
// current session the results are dropped.
void PatientSession::ReceiveResults(TRN_RESULTS& results) {
    if (current_ != nullptr) current_->OnResults(results);
}

// A failed store does not end the handling: the record is still printed, appended to the results
// file when one is set, and shown to the patient.
void PatientSession::OnResults(const TRN_RESULTS& results) {
    ++received_;
    TrainingRecord record = TrainingRecord::FromResults(results, QDateTime::currentDateTime());
    record.workstation = WorkstationName::Current();
    const StoreOutcome outcome = store_.AddTraining(record);
    if (outcome == StoreOutcome::NotStored)
        std::fprintf(stderr, "tivorn-host: result not stored: %s\n", qPrintable(store_.Problem()));
    const QByteArray line = ResultsJsonLine(results);
    std::printf("results: %s\n", line.constData());
    // Lets a program reading through a pipe see the line at once instead of when the buffer fills.
    std::fflush(stdout);
    if (resultsFile_.IsSet() && !resultsFile_.Append(line))
        std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(resultsFile_.Problem()));
    if (!window_) return;
    ShowWeek();
    window_->ShowResult(record,
                        WeekPractice::Of(store_.Trainings(), store_.Plan(), QDate::currentDate()));
    // Comes after ShowWeek, which would overwrite this notice with its own.
    if (outcome == StoreOutcome::NotStored)
        window_->SetNotice(QStringLiteral("Wynik nie został zapisany: %1").arg(store_.Problem()));
}

void PatientSession::SaveScreenshot(const QString& name) const {
    if (options_.screenshotDir.isEmpty() || !window_) return;
    QDir().mkpath(options_.screenshotDir);
    const QString path = QDir(options_.screenshotDir).filePath(name);
    if (!window_->grab().save(path))
        std::fprintf(stderr, "tivorn-host: cannot save %s\n", qPrintable(path));
}

// The order matters: the panel pointer is dropped before the module is finished, and the library
// is unloaded last, when no more calls go into it. initialised_ limits finishing to once, so Close
// may be called again. Leave makes the window accept its closing without a PIN.
void PatientSession::Close() {
    panel_ = nullptr;
    if (initialised_) ModuleForms::Finish(module_);
    initialised_ = false;
    if (window_) window_->Leave();
    window_.reset();
    module_.Unload();
}
