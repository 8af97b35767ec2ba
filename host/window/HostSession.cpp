// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/HostSession.h"

#include "host/material/MaterialPage.h"
#include "host/material/MaterialProgramFolder.h"

#include "host/history/HistoryReport.h"
#include "host/history/HistoryView.h"
#include "host/history/TrainingSheet.h"
#include "host/history/TrainingSummaryView.h"
#include "host/module/MissingResources.h"
#include "host/module/ModuleFiles.h"
#include "host/records/ExitPin.h"
#include "host/records/ResultFormat.h"
#include "host/store/StoreCheckAhead.h"
#include "host/store/StoreChoice.h"
#include "host/store/StoreSender.h"
#include "host/store/WorkstationName.h"
#include "host/window/ControlLookup.h"
#include "host/window/HostWindow.h"
#include "host/window/ModuleForms.h"
#include "host/window/OverviewPage.h"
#include "host/window/PanelSettings.h"
#include "host/window/PatientShortcut.h"
#include "host/window/PersonDialog.h"
#include "host/window/PlanPage.h"
#include "host/window/ProgramHelp.h"
#include "host/window/ServerIndicator.h"
#include "host/window/SettingsChangedPrompt.h"
#include "host/window/StoreActions.h"
#include "host/window/WhenShown.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/TPanel.h"
#include "settings/TTivornPanelForm.h"

#include "engine/LevelIndex.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

HostSession* HostSession::current_ = nullptr;

namespace {

// Long enough for the exercise window to be laid out before it is captured.
constexpr int kScreenshotDelayMs = 800;

} // namespace

HostSession::HostSession(const HostOptions& options, ModuleLibrary& module,
                         TApplication* application, TScreen* screen)
    : options_(options), module_(module), application_(application), screen_(screen),
      resultsFile_(options.resultsFile) {
    current_ = this;
}

HostSession::~HostSession() {
    Close();
    if (current_ == this) current_ = nullptr;
}

bool HostSession::Open(QString& error) {
    const ModuleExports& e = module_.Exports();
    // Meanwhile the store's file is checked on a thread of its own.
    storeCheck_ = std::make_unique<StoreCheckAhead>(StoreChoice::Effective(options_.dataFile));
    window_ = std::make_unique<HostWindow>();
    SCRIPT_INIT info{};
    e.getScriptInfo(&info);
    window_->SetScriptInfo(info);
    window_->SetHostValues(options_.hostParam1, options_.hostParam2);
    window_->SetCsvFormat(options_.csvForTools ? CsvFormat::Rfc4180 : CsvFormat::Spreadsheet);

    initialised_ = true;
    programFolder_ = moduleFolder_ = QString::fromStdString(ProgramFolder());
    TPanel* panel = nullptr;
    if (!ModuleForms::Start(module_, info, application_, screen_, panel, error)) {
        Close();
        return false;
    }
    panel_ = panel;
    if (panel_) {
        defaults_ = PanelSettings::Capture(panel_);
        window_->EmbedPanel(panel_);
    }
    e.setCallbackFunction(&HostSession::ReceiveResults);
    connect(window_.get(), &HostWindow::startRequested, this,
            [this](int first, int second) { RunTraining(first, second); });
    connect(window_.get(), &HostWindow::settingsFormRequested, this,
            [this] { ShowSettingsForm(); });
    connect(window_.get(), &HostWindow::storeChoiceRequested, this, &HostSession::ChooseStore);
    connect(window_.get(), &HostWindow::reconnectRequested, this, &HostSession::Reconnect);
    connect(window_.get(), &HostWindow::personChosen, this, [this](qint64 id) {
        for (const Person& p : store_.People())
            if (p.id == id) Choose(p);
    });
    connect(window_.get(), &HostWindow::personAddRequested, this, &HostSession::AddPerson);
    connect(window_.get(), &HostWindow::personUpdateRequested, this, &HostSession::UpdatePerson);
    connect(window_.get(), &HostWindow::personRemoveRequested, this, &HostSession::RemovePerson);
    connect(window_.get(), &HostWindow::backupRequested, this, [this] {
        if (const QString path = StoreActions::Backup(window_.get(), store_); !path.isEmpty())
            window_->ShowSaved(path);
    });
    connect(window_.get(), &HostWindow::restoreRequested, this, [this] {
        // The present person's settings go into the store before it is replaced.
        SaveSettings();
        if (!StoreActions::Restore(window_.get(), store_)) return;
        person_.reset();
        OpenStore();
        ChooseStartPerson();
        RefreshPeople();
        RefreshHistory();
    });
    connect(window_.get(), &HostWindow::historyRefreshRequested, this,
            &HostSession::RefreshHistory);
    connect(window_.get(), &HostWindow::manualRequested, this,
            [this] { ProgramHelp::OpenManual(window_.get()); });
    connect(window_.get(), &HostWindow::aboutRequested, this,
            [this] { ProgramHelp::About(window_.get(), store_.Path(), logFolder_); });
    connect(window_->History(), &HistoryView::noteEdited, this,
            [this](qint64 id, const QString& note) {
                // The view shows the note already; what the store kept is read back
                // only when it did not take it.
                if (store_.SetTrainingNote(id, note)) return;
                ShowStoreState();
                RefreshHistory();
            });
    connect(window_->Plan(), &PlanPage::saveRequested, this, &HostSession::SavePlan);
    connect(window_.get(), &HostWindow::patientShortcutRequested, this,
            &HostSession::MakePatientShortcut);
    window_->Overview()->SetSource([this] { return store_.Overview(QDate::currentDate()); });
    connect(window_->Overview(), &OverviewPage::personOpened, this, [this](qint64 id) {
        for (const Person& p : store_.People())
            if (p.id == id) Choose(p);
        window_->ShowHistoryPage(true);
    });
    const ModuleFiles files = ModuleFilesFor(QString::fromStdString(ProgramFolder()), info);
    logFolder_ = files.logFolder;
    window_->Material()->SetDefaultArchive(files.archive);
    connect(window_->Material(), &MaterialPage::previewRequested, this, &HostSession::Preview);
    connect(window_->Material(), &MaterialPage::materialEdited, this,
            [this](const QList<MaterialItem>& items) {
                if (person_ && !store_.SetMaterial(person_->id, items))
                    Warn(QStringLiteral("material not stored: %1").arg(store_.Problem()));
                ShowStoreState();
            });
    missingNotice_ = MissingResources::Notice(MissingResources::FromLog(logFolder_));
    if (!missingNotice_.isEmpty()) Warn(missingNotice_);
    SetStatus(QStringLiteral("Moduł gotowy."));
    const HostStore::Checks checks =
        storeCheck_->ChecksLeft(StoreChoice::Effective(options_.dataFile));
    if (checks == HostStore::Checks::IntegrityAhead)
        store_.SetIntegrityVerdict([check = storeCheck_.get()] { return check->Sound(); });
    OpenStore(checks);
    if (store_.IntegrityPending()) SettleStoreCheck();
    ChooseStartPerson();
    // The start's status, where the eye goes first, says too why nothing is stored;
    // a server's words are in the line under its indicator already.
    if (const QString problem = StoreMessage(store_.Problem());
        !problem.isEmpty() && !store_.IsServer())
        SetStatus(status_ + QLatin1Char('\n') + problem);
    return true;
}

void HostSession::ShowWindow() {
    windowShown_ = true;
    window_->FitToScreen();
    window_->show();
    QApplication::processEvents();
    if (!person_ && Interactive()) AskForPerson();
    SaveScreenshot(window_.get(), QStringLiteral("host.png"));
    if (options_.screenshotDir.isEmpty()) return;
    SaveScreenshot(window_->Panel(), QStringLiteral("settings.png"));
    if (person_) {
        // The person's dialog as Osoba → Dane osoby… shows it.
        PersonDialog dialog(QStringLiteral("Dane osoby"), *person_, QStringLiteral("&Zmień"), {},
                            window_.get());
        dialog.show();
        QApplication::processEvents();
        SaveScreenshot(&dialog, QStringLiteral("person.png"));
    }
    window_->ShowHistoryPage(true);
    QApplication::processEvents();
    window_->History()->WaitForChart();
    QApplication::processEvents();
    SaveScreenshot(window_->History(), QStringLiteral("history.png"));
    window_->ShowPage(window_->Overview());
    QApplication::processEvents();
    SaveScreenshot(window_->Overview(), QStringLiteral("overview.png"));
    window_->ShowMaterialPage();
    QApplication::processEvents();
    SaveScreenshot(window_.get(), QStringLiteral("material.png"));
    SavePreviewScreenshot();
    window_->ShowHistoryPage(false);
    QApplication::processEvents();
    SaveSettingsFormScreenshot();
}

void HostSession::SaveSettings() {
    if (!person_ || !panel_ || !store_.Available()) return;
    const QString settings = PanelSettings::Capture(panel_);
    if (!notRead_.isEmpty() && settings == notRead_) return;
    notRead_.clear();
    if (!store_.SetSettings(person_->id, settings))
        Warn(QStringLiteral("settings not stored: %1").arg(store_.Problem()));
    ShowStoreState();
}

void HostSession::RefreshHistory() {
    // Read when the history is first shown: a training needs none of it.
    if (!person_) {
        window_->Plan()->SetSource({}, {});
        return window_->SetHistory({}, QString());
    }
    // The week's practice needs the week's trainings alone.
    window_->Plan()->SetSource([this, id = person_->id] { return store_.Plan(id); },
                               [this, id = person_->id] {
                                   const QDate today = QDate::currentDate();
                                   const QDate monday = today.addDays(1 - today.dayOfWeek());
                                   QList<TrainingRecord> week;
                                   store_.ForEachTraining(
                                       id, {monday, monday.addDays(6)},
                                       [&week](const TrainingRecord& t) { week << t; });
                                   return week;
                               });
    window_->History()->SetStore(&store_, *person_);
}

void HostSession::SavePlan(PracticePlan plan, const QString& newPin) {
    if (!person_) return;
    // The plan practises with what the panel holds now.
    if (panel_) plan.settings = PanelSettings::Capture(panel_);
    if (!newPin.isEmpty()) plan.pin = ExitPin::Digest(newPin);
    if (store_.SetPlan(person_->id, plan))
        SetStatus(QStringLiteral("Plan osoby %1 zapisany.").arg(person_->name));
    else
        SetStatus(QStringLiteral("Planu nie zapisano: %1").arg(store_.Problem()));
    ShowStoreState();
    window_->Plan()->Refresh();
}

void HostSession::MakePatientShortcut() {
    if (!person_) return SetStatus(QStringLiteral("Najpierw wybierz osobę."));
    const QString folder = QFileDialog::getExistingDirectory(
        window_.get(),
        QStringLiteral("Skrót dla pacjenta: folder aplikacji użytkownika (~/.local/share/"
                       "applications)"),
        PatientShortcut::UserFolder());
    if (folder.isEmpty()) return;
    QString error;
    const QString path =
        PatientShortcut::Write(folder, QCoreApplication::applicationFilePath(),
                               StoreChoice::Effective(options_.dataFile), person_->name, error);
    SetStatus(path.isEmpty() ? error : QStringLiteral("Skrót dla pacjenta zapisany: %1").arg(path));
}

int HostSession::ShowSettingsForm() {
    if (!initialised_ || panel_ == nullptr) return mrNone;
    TTivornPanelForm* form = module_.Exports().getPropFormAddress();
    if (form == nullptr) return mrNone;
    const QString before = PanelSettings::Capture(panel_);
    // The panel is the form's content: it goes back for as long as the form is shown.
    window_->ReleasePanel(true);
    panel_->move(0, 0);
    panel_->show();
    const int result = form->ShowModal();
    window_->EmbedPanel(panel_);
    window_->FitToScreen();
    if (result == mrOk)
        SaveSettings();
    else
        PanelSettings::Restore(panel_, before);
    return result;
}

int HostSession::Preview(int level) {
    if (!initialised_ || training_ || panel_ == nullptr) return -1;
    QString problem;
    if (!OpenMaterial(problem)) {
        SetStatus(problem);
        return -1;
    }
    const QString before = PanelSettings::Capture(panel_);
    // The level or the set as the panel chooses it, with nothing else changed.
    QString choice = QStringLiteral("TivornCkZestawy=0; TivornEPoziom=%1; ").arg(level + 1);
    if (level >= LevelIndex::kFirstSet) {
        const auto* sets = panel_->findChild<QComboBox*>(QStringLiteral("TivornCBKategoria"));
        choice = QStringLiteral("TivornCkZestawy=1; TivornCBKategoria=%1; ")
                     .arg(sets ? sets->itemText(level - LevelIndex::kFirstSet) : QString());
    }
    PanelSettings::Restore(panel_, choice);
    SetStatus(QStringLiteral("Podgląd: %1…").arg(MaterialPage::LevelName(level)));
    previewing_ = training_ = true;
    int result = -1;
    {
        const ScopedProgramFolder folder(moduleFolder_.toStdString());
        result = module_.Exports().showExerForm(0, 0);
    }
    previewing_ = training_ = false;
    PanelSettings::Restore(panel_, before);
    SetStatus((QStringLiteral("Podgląd zakończony; wyniku nie zapisano.") +
               (problem.isEmpty() ? QString() : QLatin1Char('\n') + problem)));
    return result;
}

void HostSession::SetStatus(const QString& text) {
    status_ = text;
    window_->SetStatus(missingNotice_.isEmpty() ? text : text + "\n" + missingNotice_);
}

void HostSession::Warn(const QString& message) const {
    std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(message));
}

int HostSession::RunTraining(int hostParam1, int hostParam2) {
    if (!initialised_) return -1;
    const int number = ++trainings_;
    const int receivedBefore = received_;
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
    QString materialProblem;
    if (!OpenMaterial(materialProblem)) {
        window_->SetStartEnabled(true);
        SetStatus(QStringLiteral("Trening %1 nie rozpoczął się.\n").arg(number) + materialProblem);
        return -1;
    }
    SetStatus(QStringLiteral("Trening %1 trwa…").arg(number));
    // Aside only once the exercise shows: the module first checks the entry still
    // being typed in the panel, and one it refuses keeps the training and this
    // window where they are.
    TControl* exercise = ExerciseForm(module_.Exports());
    const WhenShown aside(exercise ? exercise->Widget() : nullptr,
                          [this] { window_->StepAside(); });
    training_ = true;
    int result = -1;
    {
        // The window reads its sounds and pictures from the archive it was made over.
        const ScopedProgramFolder folder(moduleFolder_.toStdString());
        result = module_.Exports().showExerForm(hostParam1, hostParam2);
    }
    training_ = false;
    watcher.stop();
    QString status = QStringLiteral("Trening %1 zakończony bez wyników.").arg(number);
    if (received_ > receivedBefore)
        status = QStringLiteral("Trening %1 zakończony. %2").arg(number).arg(storeSaid_).trimmed();
    else if (result < 0)
        status = QStringLiteral("Trening %1 nie rozpoczął się.").arg(number);
    // A level without items ends the training at once; the module's log says which.
    const QString emptyLevel =
        result < 0 ? QString() : MissingResources::EmptyLevelFromLog(logFolder_);
    if (!emptyLevel.isEmpty())
        status += QLatin1Char('\n') + emptyLevel +
                  QStringLiteral(" Proszę wybrać inny poziom lub zestaw.");
    if (!materialProblem.isEmpty()) status += QLatin1Char('\n') + materialProblem;
    // Said before the window comes back, so that its first layout and paint already
    // hold it. A run that started with the training shows the window for the first
    // time now, as it was during the training.
    const bool firstShow = !windowShown_;
    if (!firstShow) {
        window_->SetStartEnabled(true);
        SetStatus(status);
    }
    window_->ComeBack();
    if (firstShow) {
        ShowWindow();
        window_->SetStartEnabled(true);
        SetStatus(status);
    }
    QApplication::processEvents();
    SaveScreenshot(window_.get(), QStringLiteral("host-after-%1.png").arg(number));
    if (received_ > receivedBefore) SaveTrainingScreenshots();
    return result;
}

bool HostSession::OpenMaterial(QString& problem) {
    const QString wanted = MaterialProgramFolder::For(
        person_ && store_.Available() ? store_.Material(person_->id) : QList<MaterialItem>(),
        programFolder_, MaterialProgramFolder::CacheFolder(), problem);
    if (!problem.isEmpty()) Warn(problem);
    if (wanted == moduleFolder_ || Reopen(wanted)) return true;
    // The default material, when the person's own would not initialise.
    problem = QStringLiteral("Materiału własnego nie można użyć: ćwiczenie go nie wczytało. "
                             "Ćwiczenie korzysta z materiału domyślnego.");
    Warn(problem);
    if (wanted != programFolder_ && Reopen(programFolder_)) return true;
    problem = QStringLiteral("Ćwiczenie nie wczytało materiału; szczegóły w dzienniku %1.")
                  .arg(logFolder_);
    Warn(problem);
    return false;
}

bool HostSession::Reopen(const QString& programFolder) {
    const QString settings = panel_ ? PanelSettings::Capture(panel_) : QString();
    window_->ReleasePanel();
    panel_ = nullptr;
    ModuleForms::Finish(module_);
    moduleFolder_ = programFolder;
    SCRIPT_INIT info{};
    module_.Exports().getScriptInfo(&info);
    QString error;
    bool started = false;
    {
        const ScopedProgramFolder folder(programFolder.toStdString());
        started = ModuleForms::Start(module_, info, application_, screen_, panel_, error);
    }
    if (!error.isEmpty()) Warn(error);
    if (panel_) {
        window_->EmbedPanel(panel_);
        if (!settings.isEmpty()) PanelSettings::Restore(panel_, settings);
    }
    module_.Exports().setCallbackFunction(&HostSession::ReceiveResults);
    missingNotice_ = MissingResources::Notice(MissingResources::FromLog(logFolder_));
    return started;
}

void HostSession::Close() {
    if (initialised_) {
        SaveSettings();
        // A last try for what waits: a server's sender ends once it has sent what
        // it was asked to (or the server failed to answer); what is still not
        // kept anywhere is said.
        if (sender_)
            sender_.reset();
        else
            store_.Flush();
        notKept_ += store_.Held();
        if (store_.Held() > 0) {
            Warn(QStringLiteral("%1 training record(s) are NOT stored: %2")
                     .arg(store_.Held())
                     .arg(store_.Problem()));
            if (Interactive() && window_)
                QMessageBox::warning(window_.get(), QStringLiteral("Baza danych"),
                                     QStringLiteral("Treningi NIEZAPISANE: %1. %2")
                                         .arg(store_.Held())
                                         .arg(store_.Problem()));
        }
        if (const int waiting = store_.Pending() - store_.Held(); waiting > 0)
            Warn(QStringLiteral("%1 change(s) wait in the journal %2 and are sent at the next "
                                "start")
                     .arg(waiting)
                     .arg(store_.JournalPath()));
    }
    sender_.reset();
    if (window_) window_->ReleasePanel();
    panel_ = nullptr;
    if (initialised_) ModuleForms::Finish(module_);
    initialised_ = false;
    // The module's code may have left values of its own types on the window's widgets
    // (focus handling, properties): they must go while that code is still loaded.
    window_.reset();
    module_.Unload();
}

void HostSession::ReceiveResults(TRN_RESULTS& results) {
    if (current_ != nullptr) current_->OnResults(results);
}

void HostSession::OnResults(const TRN_RESULTS& results) {
    // Podgląd is no training of the person's.
    if (previewing_) return;
    ++received_;
    // Stored before anything shows it: a record that was seen has been kept.
    TrainingRecord record = TrainingRecord::FromResults(results, QDateTime::currentDateTime());
    record.workstation = WorkstationName::Current();
    // A record that comes while nobody is chosen goes to the default person; the
    // panel is not touched while the training that sent it is still closing.
    const StoreOutcome outcome =
        EnsurePerson(false) ? store_.AddTraining(person_->id, record) : StoreOutcome::NotStored;
    if (IsKept(outcome)) {
        // The settings the person last trained with are theirs from now on, in the
        // panel's own form (without its read-only fields): kept in the record's form,
        // they would differ from the panel and be written again at every close.
        notRead_.clear();
        store_.SetSettings(person_->id, panel_ ? PanelSettings::Capture(panel_) : record.props);
        storeSaid_ = outcome == StoreOutcome::Stored ? QStringLiteral("Wynik zapisano.")
                                                     : QString::fromUtf8(kSaidJournaled);
        if (outcome == StoreOutcome::Journaled) journaled_ = {person_->id, record.key};
        Warn(outcome == StoreOutcome::Stored
                 ? QStringLiteral("result stored (zapisano)")
                 : QStringLiteral("result journaled (zapisano lokalnie) in %1%2")
                       .arg(store_.JournalPath(), store_.Problem().isEmpty()
                                                      ? QString()
                                                      : QStringLiteral(": ") + store_.Problem()));
        ShowStoreState();
    } else {
        // Said as it is: kept nowhere but in the --results file, if one is given.
        ++notStored_;
        const QString why = store_.Problem().isEmpty()
                                ? (person_ ? store_.TakeNotices().join(QLatin1Char(' '))
                                           : QStringLiteral("Nie wybrano osoby."))
                                : store_.Problem();
        Warn(QStringLiteral("result NOT stored: %1").arg(why));
        storeSaid_ = QStringLiteral("Wyniku NIE zapisano.");
        if (window_)
            window_->SetStoreProblem(
                QStringLiteral("Wynik treningu NIE został zapisany: %1 %2")
                    .arg(why,
                         resultsFile_.IsSet()
                             ? QStringLiteral("Jest tylko w pliku %1.").arg(resultsFile_.Path())
                             : QString())
                    .trimmed());
    }
    const QByteArray line = ResultsJsonLine(results);
    std::printf("results: %s\n", line.constData());
    std::fflush(stdout);
    if (resultsFile_.IsSet() && !resultsFile_.Append(line)) {
        Warn(resultsFile_.Problem());
        if (window_)
            window_->SetResultsFileProblem(
                QStringLiteral("Wynik treningu nie został dopisany do pliku %1: %2.")
                    .arg(resultsFile_.Path(), resultsFile_.Reason()));
    }
    if (window_) {
        window_->AddResults(record, IsKept(outcome) && person_ ? person_->id : 0);
        // One row more, not the whole history read again.
        if (IsKept(outcome)) window_->History()->AddTraining(record);
    }
}

QWidget* HostSession::ExerciseWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // Without a modality flag: the newest visible top-level window that is not ours.
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != window_.get()) found = w;
    return found;
}
