// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the host's memory and start-up: a Qt Widgets program that
// shows one empty maximized window.  MinimalWindow [MS]: ends after MS (default 3000).
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    // Without a window manager (a virtual X server) maximizing alone keeps the
    // default size; the window takes the whole screen as it would with one.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    QTimer::singleShot(argc > 1 ? std::atoi(argv[1]) : 3000, &app, &QApplication::quit);
    return app.exec();
}
