// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/module/ModuleLibrary.h"
#include "host/records/ResultsFile.h"
#include "host/store/HomeStore.h"
#include "host/window/HostOptions.h"

#include <QObject>

#include <memory>

class PatientWindow;
class TPanel;

/// A run of the module for one patient in their own window (--patient): the
/// person's plan and trainings from a HomeStore, every training on the plan's
/// settings, put into the module's panel before each start (the panel itself
/// is never shown), and every record stored with this computer's name.
class PatientSession : public QObject {
    Q_OBJECT
public:
    PatientSession(const HostOptions& options, ModuleLibrary& module, TApplication* application,
                   TScreen* screen);
    ~PatientSession() override;
    PatientSession(const PatientSession&) = delete;
    PatientSession& operator=(const PatientSession&) = delete;

    /// Opens the store for the person and initialises the module; false with a
    /// message when either fails (the module then unloaded).
    bool Open(QString& error);
    /// Shows the patient's window full screen (with --screenshot: patient.png).
    void ShowWindow();
    /// One training on the plan's settings (with --screenshot: patient-after.png).
    int RunTraining();
    /// Finalises and unloads the module (once).
    void Close();

    PatientWindow* Window() const { return window_.get(); }
    HomeStore& Store() { return store_; }
    int ResultsFileFailures() const { return resultsFile_.Failures(); }

private:
    static void ReceiveResults(TRN_RESULTS& results);
    void OnResults(const TRN_RESULTS& results);
    void ShowWeek();
    void SaveScreenshot(const QString& name) const;

    static PatientSession* current_;

    HostOptions options_;
    ModuleLibrary& module_;
    TApplication* application_;
    TScreen* screen_;
    HomeStore store_;
    ResultsFile resultsFile_;
    std::unique_ptr<PatientWindow> window_;
    TPanel* panel_ = nullptr;
    QString moduleFolder_; ///< the program folder whose archive the module has open
    bool initialised_ = false;
    bool training_ = false;
    int received_ = 0;
};
