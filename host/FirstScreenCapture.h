#pragma once

#include "host/ModuleLibrary.h"

#include <QObject>
#include <QString>
#include <QTimer>

class TControl;

/// Whether the exercise window `form` shows a task screen: a picture of it is on
/// screen.
bool ShowsTaskScreen(TControl& form);

/// Watches for the first task screen of a training and then, once, writes the
/// exercise window's control tree to `dumpPath` and saves the window as screen.png
/// in `screenshotDir` (either may be empty: that output is not made).
class FirstScreenCapture : public QObject {
    Q_OBJECT
public:
    FirstScreenCapture(const ModuleExports& exports, QString dumpPath, QString screenshotDir,
                       QObject* parent = nullptr);

    /// Begins watching (every 50 ms).
    void Start();
    /// True once the first screen has been seen and its outputs made (or tried).
    bool Captured() const { return captured_; }
    /// What could not be written, or empty.
    const QString& Error() const { return error_; }

signals:
    /// The first screen was seen and its outputs made (or tried).
    void captured();

private:
    void Poll();

    const ModuleExports& exports_;
    QString dumpPath_;
    QString screenshotDir_;
    QTimer poll_;
    bool captured_ = false;
    QString error_;
};
