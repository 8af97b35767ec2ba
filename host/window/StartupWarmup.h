// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

/// What the first window waits for that needs neither the GUI thread nor Qt's
/// application object, begun on a thread of its own before the application
/// connects to the display: fontconfig's configuration and caches (read at the
/// first text laid out) and, on a desktop platform, the session bus connection
/// (made at the first menu bar or label, through Qt's platform theme and its
/// accessibility bridge). Qt then finds both made. Nothing else changes.
class StartupWarmup {
public:
    /// Starts the thread; made in main() before the QApplication.
    StartupWarmup();
    /// Waits for the thread to end.
    ~StartupWarmup();
    StartupWarmup(const StartupWarmup&) = delete;
    StartupWarmup& operator=(const StartupWarmup&) = delete;

private:
    std::thread thread_;
};
