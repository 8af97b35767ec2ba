#pragma once

#include "host/HostOptions.h"
#include "host/ModuleLibrary.h"

#include <QObject>

#include <memory>

class HostWindow;
class QWidget;

/// One run of a module, in the order the suite's hosts call it: description,
/// initialisation with the host's application and screen objects, the settings
/// panel in the host window, the result function, trainings, finalisation and
/// unloading.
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
    /// Shows the host window; with --screenshot saves it.
    void ShowWindow();
    /// One training through ShowExerForm; returns its result.
    int RunTraining(int hostParam1, int hostParam2);
    /// Gives the panel back, finalises and unloads the module (once).
    void Close();

    int TrainingCount() const { return trainings_; }
    int ResultCount() const { return received_; }

private:
    static void ReceiveResults(TRN_RESULTS& results);
    void OnResults(const TRN_RESULTS& results);
    void SaveScreenshot(QWidget* widget, const QString& name) const;
    QWidget* ExerciseWindow() const;

    static HostSession* current_;

    HostOptions options_;
    ModuleLibrary& module_;
    TApplication* application_;
    TScreen* screen_;
    std::unique_ptr<HostWindow> window_;
    bool initialised_ = false;
    int trainings_ = 0;
    int received_ = 0;
};
