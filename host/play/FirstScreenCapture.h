// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/window/ControlLookup.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <set>

class TControl;

/// Watches for the first task screen of a training and then, once, writes the
/// exercise window's control tree to `dumpPath` and saves the window as screen.png
/// in `screenshotDir` (either may be empty: that output is not made). The first
/// screen is up when pictures are on screen that were not when the window came up
/// (the instruction, and the bar's clock and speaker, come first).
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
    bool windowSeen_ = false;
    std::set<const TControl*> firstPictures_;
    QString error_;
};
