// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/OnTheDisplay.h"

#include "common/PaintCounter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>

// Waits for drawing and other conditions by running the Qt event loop, with a steady clock as the
// stopwatch. Painting counts as settled once a pass leaves the paint count unchanged. The clock's
// zero is arbitrary, so only differences between two readings mean anything.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void UntilPaintedOnTheDisplay(const PaintCounter& counter) {
    long long before = 0;
    do {
        before = counter.paints;
        QCoreApplication::processEvents();
    } while (counter.paints != before);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        // The server answers requests in order, so this reply shows the earlier ones were handled;
        // the focus itself is unused.
        if (xcb_connection_t* connection = x11->connection())
            std::free(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    const double start = WallSeconds();
    // Wakes the loop now and then, so a condition that no event follows is seen.
    QTimer wake;
    wake.start(2);
    while (!done()) {
        if (WallSeconds() - start > seconds) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool WaitExposed(const QWidget& widget) {
    const bool exposed = WaitFor([&widget] {
        const QWindow* window = widget.windowHandle();
        // A widget has no window handle until its native window is created, so null means not yet.
        return window != nullptr && window->isExposed();
    });
    QCoreApplication::processEvents();
    return exposed;
}
