#pragma once

#include "host/HostStore.h"
#include "module/TivornRecords.h"

#include <QPointer>
#include <QWidget>

class HistoryView;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;

/// The host's settings window: who is training, the module's settings panel
/// embedded at its own size, the two host values, a start button, every result
/// record received in this run with all fields decoded, and the person's history.
/// Person commands ask and confirm here, then go out as signals.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    void SetScriptInfo(const SCRIPT_INIT& info);
    /// Places the module's panel in the settings frame; remembers where it came from.
    void EmbedPanel(QWidget* panel);
    /// Gives the panel back to its own form before the module destroys it.
    void ReleasePanel();
    QWidget* Panel() const { return panel_; }
    void SetHostValues(int first, int second);
    void SetStatus(const QString& text);
    void SetStartEnabled(bool enabled);
    /// While a training covers the screen the window is out of the patient's way
    /// and gives back its window-system resources (a backing store the size of
    /// the window). Nothing happens when it is not shown.
    void StepAside();
    /// Shows the window again, where it was, after StepAside().
    void ComeBack();
    void AddResults(const TRN_RESULTS& results);
    int ResultCount() const;

    /// The people to choose from, `current` selected (0: none).
    void SetPeople(const QList<Person>& people, qint64 current);
    /// Says what becomes of results when the store cannot take them, and why
    /// (empty: it can).
    void SetStoreProblem(const QString& problem);
    void SetHistory(const QList<TrainingRecord>& trainings, const QString& personName);
    HistoryView* History() const { return history_; }
    /// Brings the history (true) or the training page (false) to the front.
    void ShowHistoryPage(bool history);
    /// Sizes the window to its content, within the screen it is on.
    void FitToScreen();

    /// Asks for a new person; true when one was entered.
    bool AskNewPerson(QString& name, QString& note);

signals:
    void startRequested(int hostParam1, int hostParam2);
    void personChosen(qint64 id);
    void personAddRequested(const QString& name, const QString& note);
    void personUpdateRequested(qint64 id, const QString& name, const QString& note);
    void personRemoveRequested(qint64 id);
    void settingsFormRequested();
    /// Ustawienia → Baza danych…: another file or a clinic's server.
    void storeChoiceRequested();

private:
    void BuildMenus(QVBoxLayout* layout);
    void AddPerson();
    void EditPerson();
    void RemovePerson();
    void ExportChart();
    void ExportTable();

    QLabel* about_;
    QComboBox* people_;
    QLabel* storeProblem_;
    QTabWidget* pages_;
    QScrollArea* scroll_;
    QWidget* settingsFrame_;
    QVBoxLayout* settingsLayout_;
    QLabel* noPanel_;
    QSpinBox* param1_;
    QSpinBox* param2_;
    QPushButton* start_;
    QPushButton* form_;
    QLabel* status_;
    QTreeWidget* results_;
    HistoryView* history_;
    QAction* editPerson_;
    QAction* removePerson_;
    QAction* settingsForm_;
    QList<Person> peopleList_;
    QPointer<QWidget> panel_;
    QPointer<QWidget> panelHome_;
    bool steppedAside_ = false;
};
