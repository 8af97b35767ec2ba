// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/module/ModuleLibrary.h"
#include "host/records/ResultsFile.h"
#include "host/store/HostStore.h"
#include "host/store/StoreCheckAhead.h"
#include "host/window/HostOptions.h"

#include <QObject>

#include <memory>
#include <optional>
#include <utility>

class HostWindow;
class StoreSender;
class QTimer;
class QWidget;
class TPanel;

/// One run of a module, in the order the suite's hosts call it: description,
/// initialisation with the host's application and screen objects, the settings
/// panel in the host window, the result function, trainings, finalisation and
/// unloading.
///
/// Around that it keeps who is training: the people in the host's database, each
/// person's settings (put into the panel by control name when the person is
/// chosen, taken from it when another is chosen, a training ends or the host
/// closes) and every record received, stored before it is shown. Its store's
/// opening and state are in HostSessionStore.cpp, its people in
/// HostSessionPeople.cpp, what --screenshot saves in HostSessionScreenshots.cpp.
class HostSession : public QObject {
    Q_OBJECT
public:
    HostSession(const HostOptions& options, ModuleLibrary& module, TApplication* application,
                TScreen* screen);
    ~HostSession() override;
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    /// Initialises the module and builds the host window. On failure returns
    /// false with a message; the module is then finalised and unloaded.
    bool Open(QString& error);
    /// Shows the host window (asking for a person when a person is there to ask
    /// and none is known); with --screenshot saves it, the settings panel, the
    /// history and the settings form. A training run before it shows it after.
    void ShowWindow();
    /// One training through ShowExerForm; returns its result.
    int RunTraining(int hostParam1, int hostParam2);
    /// Gives the panel back, finalises and unloads the module (once).
    void Close();

    int ResultCount() const { return received_; }
    /// How many records could not be appended to the --results file.
    int ResultsFileFailures() const { return resultsFile_.Failures(); }
    /// How many records were committed nowhere (asked after Close).
    int RecordsNotKept() const { return notStored_ + notKept_; }
    /// The person trainings are stored for, if any.
    const std::optional<Person>& CurrentPerson() const { return person_; }
    /// Makes the person of this name current (added when new), as choosing them in
    /// the window does; false when the store cannot take them.
    bool ChoosePerson(const QString& name);
    /// Podgląd: a training of `level` (a LevelIndex) with the person's material,
    /// its record stored nowhere and the panel's settings put back after it.
    int Preview(int level);
    /// Shows the module's whole settings form as a dialog; the panel comes back into
    /// the window afterwards, and "Anuluj" puts back the settings it had before.
    int ShowSettingsForm();

private:
    /// What the status line says of a record journaled (HostSessionStore.cpp
    /// says once the server has it).
    static constexpr const char* kSaidJournaled =
        "Wynik zapisano lokalnie; zostanie wysłany na serwer.";

    static void ReceiveResults(TRN_RESULTS& results);
    void OnResults(const TRN_RESULTS& results);
    void SaveScreenshot(QWidget* widget, const QString& name) const;
    QWidget* ExerciseWindow() const;
    bool Interactive() const { return !options_.quitAfter && !options_.start; }

    void OpenStore(HostStore::Checks checks = HostStore::Checks::All);
    /// Asks the server's password (kept by the store while the host runs, never
    /// saved); false when none was typed or nobody can be asked.
    bool AskPassword();
    /// Połącz ponownie: the server again, asking the password after a refused login.
    void Reconnect();
    /// Ustawienia → Baza danych…: another file or a server, now and at later starts.
    void ChooseStore();
    /// The person of --person, else the last one; unattended, a default person.
    void ChooseStartPerson();
    /// Asks for a person where none is chosen and a person can answer.
    void AskForPerson();
    /// Makes `person` the current one: the previous person's panel settings are
    /// kept, this person's are restored (unless `restore` is false).
    void Choose(const Person& person, bool restore = true);
    /// The current person, or the default person added for records that must not be
    /// lost; `restore` as for Choose.
    bool EnsurePerson(bool restore = true);
    /// Keeps the panel's current settings for the current person.
    void SaveSettings();
    void RefreshPeople();
    void RefreshHistory();
    /// Keeps the plan entered for the current person, with the panel's settings.
    void SavePlan(PracticePlan plan, const QString& newPin);
    /// Osoba → Skrót dla pacjenta…: the desktop entry, in a folder the therapist chooses.
    void MakePatientShortcut();
    void AddPerson(const Person& person);
    void UpdatePerson(const Person& person);
    void RemovePerson(qint64 id);
    void Warn(const QString& message) const;
    /// Shows `text` in the window, with what the module's archive lacks after it.
    void SetStatus(const QString& text);
    /// What the window says of `problem`: what becomes of results, and what waits.
    QString StoreMessage(const QString& problem) const;
    /// Shows why the store is not written and how many records wait, or nothing.
    void ShowStoreState();
    /// Opens the module over the material of the person training: their own,
    /// else the default one, with why their own cannot be used in `problem`
    /// (Polish); false when the module could not be opened over either.
    bool OpenMaterial(QString& problem);
    /// Finalises the module and initialises it again over `programFolder`'s
    /// archive, the panel's settings kept; false when it cannot be initialised.
    bool Reopen(const QString& programFolder);
    /// Once the server has the record said journaled last, the status line says so.
    void SayDelivered();
    void SaveSettingsFormScreenshot();
    /// With --screenshot: Podgląd of the person's first own level, at its first screen.
    void SavePreviewScreenshot();
    /// With --screenshot, after a training: its summary, its sheet with a note, the report.
    void SaveTrainingScreenshots();

    static HostSession* current_;

    HostOptions options_;
    ModuleLibrary& module_;
    TApplication* application_;
    TScreen* screen_;
    std::unique_ptr<HostWindow> window_;
    mutable HostStore store_;
    std::unique_ptr<StoreSender> sender_; ///< a server's journal sent off this thread
    /// The store file's check begun at start; a large file's goes on after it.
    std::unique_ptr<StoreCheckAhead> storeCheck_;
    /// A large file opened ahead of its check: its verdict is taken once the
    /// check ends, and a file found unsound is opened again and said so.
    void SettleStoreCheck();
    int shownWaiting_ = 0;
    ResultsFile resultsFile_;
    std::optional<Person> person_;
    TPanel* panel_ = nullptr;
    QString missingNotice_; ///< from the module's log, once it has checked its archive
    QString logFolder_;     ///< the module's log folder
    QString programFolder_; ///< the host's program folder, with the default archive
    QString moduleFolder_;  ///< the program folder whose archive the module has open
    QString status_;        ///< what SetStatus showed last, without the notice
    /// The panel's settings as the module built it: where a new person starts.
    QString defaults_;
    /// The panel as chosen when the person's settings could not be read: not written as such.
    QString notRead_;
    bool initialised_ = false;
    QTimer* retry_ = nullptr;
    bool training_ = false;
    bool previewing_ = false; ///< the training under way is Podgląd: its record is dropped
    bool windowShown_ = false;
    int trainings_ = 0;
    int received_ = 0;
    int notStored_ = 0; ///< records the store could not take at all
    int notKept_ = 0;   ///< records still held only in memory at close
    QString storeSaid_; ///< what became of the last record, for the status line
    /// The person and key of the record said journaled last, until the server has it.
    std::pair<qint64, QString> journaled_;
};
