// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/history/HistoryCsv.h"
#include "host/store/HostStore.h"
#include "module/TivornRecords.h"

#include <QPointer>
#include <QWidget>

class HistoryView;
class MaterialPage;
class OverviewPage;
class PlanPage;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;
class SavedNotice;
class ServerIndicator;
class TrainingSummaryView;

/// The host's settings window: who is training, the module's settings panel
/// embedded at its own size, a start button, the chosen person's trainings of
/// this run as summaries in words, and the person's history. Person commands
/// ask here, then go out as signals.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    void SetScriptInfo(const SCRIPT_INIT& info);
    /// Places the module's panel in the settings frame; remembers where it came from.
    void EmbedPanel(QWidget* panel);
    /// Gives the panel back to its own form before the module destroys it;
    /// `elsewhere`: the panel is shown in the settings form meanwhile.
    void ReleasePanel(bool elsewhere = false);
    QWidget* Panel() const { return panel_; }
    /// The two values handed to the module at each start (Ustawienia → Zaawansowane).
    void SetHostValues(int first, int second);
    void SetStatus(const QString& text);
    void SetStartEnabled(bool enabled);
    /// While a training covers the screen the window is out of the patient's way
    /// and gives back its window-system resources (a backing store the size of
    /// the window). Nothing happens when it is not shown.
    void StepAside();
    /// Shows the window again, where it was, after StepAside().
    void ComeBack();
    /// A training of this run, received for the person `personId` (0: stored for nobody).
    void AddResults(const TrainingRecord& training, qint64 personId);
    int ResultCount() const { return static_cast<int>(received_.size()); }
    /// The summary of the training shown under the start button.
    TrainingSummaryView* Summary() const { return summary_; }

    /// The people to choose from, `current` selected (0: none).
    void SetPeople(const QList<Person>& people, qint64 current);
    /// Says what becomes of results when the store cannot take them, and why
    /// (empty: it can).
    void SetStoreProblem(const QString& problem);
    /// Says that a record could not be appended to the --results file (empty: clears it).
    void SetResultsFileProblem(const QString& problem);
    void SetHistory(const QList<TrainingRecord>& trainings, const QString& personName);
    HistoryView* History() const { return history_; }
    /// The person's plan for practice at home.
    PlanPage* Plan() const { return plan_; }
    /// The clinic's overview of everyone (Pacjenci).
    OverviewPage* Overview() const { return overview_; }
    /// The line on a clinic's server (hidden for a file).
    ServerIndicator* Indicator() const { return indicator_; }
    /// The page of the person's own material.
    MaterialPage* Material() const { return material_; }
    void ShowMaterialPage();
    /// Brings the history (true) or the training page (false) to the front.
    void ShowHistoryPage(bool history);
    /// Brings one of the window's pages to the front.
    void ShowPage(QWidget* page);
    /// Sizes the window to its content, within the available part of the screen it
    /// is on; the first time (not yet shown) places it there too.
    void FitToScreen();
    /// FitToScreen for the available part `room` of a screen.
    void FitInto(const QRect& room);

    /// Says that `path` was written, with buttons to open it and its folder.
    void ShowSaved(const QString& path);

    /// The form the table export writes (--csv-format).
    void SetCsvFormat(CsvFormat format) { csvFormat_ = format; }

    /// Asks for a new person; true when one was entered.
    bool AskNewPerson(Person& person);

signals:
    void startRequested(int hostParam1, int hostParam2);
    void personChosen(qint64 id);
    void personAddRequested(const Person& person);
    void personUpdateRequested(const Person& person);
    void personRemoveRequested(qint64 id);
    void settingsFormRequested();
    /// Ustawienia → Zaawansowane → Baza danych…: another file or a clinic's server.
    void storeChoiceRequested();
    /// Osoba → Skrót dla pacjenta…: a desktop entry for the patient's window.
    void patientShortcutRequested();
    /// Plik → Kopia zapasowa… and Przywróć z kopii….
    void backupRequested();
    void restoreRequested();
    /// Historia → Odśwież (F5): the history read again from the store.
    void historyRefreshRequested();
    /// Pomoc → Podręcznik (F1) and O programie….
    void manualRequested();
    void aboutRequested();
    /// Połącz ponownie: the server again (after a refused login, the password asked again).
    void reconnectRequested();

private:
    struct Received {
        TrainingRecord training;
        qint64 personId;
        int number;
    };

    void BuildMenus(QVBoxLayout* layout);
    void AddPerson();
    void EditPerson();
    void RemovePerson();
    void EditHostValues();
    void EditWorkstationName();
    void ExportChart();
    void ExportTable();
    void ShowKeys();
    void ShowRunResults();
    qint64 CurrentPersonId() const;
    /// The window's least size with the limits just set on its widgets.
    QSize FreshMinimumSize();
    /// Why `person` cannot be kept as the person of row `self`, empty when they can.
    QString PersonTaken(const Person& person, qint64 self) const;

    QLabel* about_;
    QComboBox* people_;
    QLabel* storeProblem_;
    ServerIndicator* indicator_;
    QLabel* resultsFileProblem_;
    QTabWidget* pages_;
    QScrollArea* scroll_;
    QWidget* settingsFrame_;
    QVBoxLayout* settingsLayout_;
    QLabel* noPanel_;
    QPushButton* start_;
    QPushButton* form_;
    QLabel* status_;
    QComboBox* runResults_;
    TrainingSummaryView* summary_;
    HistoryView* history_;
    PlanPage* plan_;
    OverviewPage* overview_;
    SavedNotice* saved_;
    MaterialPage* material_;
    QAction* editPerson_;
    QAction* removePerson_;
    QAction* settingsForm_;
    QList<Person> peopleList_;
    QList<Received> received_;
    QPointer<QWidget> panel_;
    QPointer<QWidget> panelHome_;
    int hostParam1_ = 0;
    int hostParam2_ = 0;
    bool steppedAside_ = false;
    CsvFormat csvFormat_ = CsvFormat::Spreadsheet;
};
