// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/StartupWarmup.h"

#include <QDBusConnection>
#include <QThread>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

namespace {

// Only the desktop platforms talk to the session bus; the offscreen and minimal
// ones never do, and must not start doing so.
bool UsesSessionBus() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
}

} // namespace

StartupWarmup::StartupWarmup() {
    // Qt takes the first thread that asks for its thread data as the main one:
    // this one asks first.
    QThread::currentThread();
    const bool bus = UsesSessionBus();
    thread_ = std::thread([bus] {
        FcInit();
        // Without a bus the failed try is kept as well, and not made again.
        if (bus) QDBusConnection::sessionBus();
    });
}

StartupWarmup::~StartupWarmup() {
    thread_.join();
}
