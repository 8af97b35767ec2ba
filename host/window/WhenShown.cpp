// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/WhenShown.h"

#include <QEvent>
#include <QWidget>

#include <utility>

// Filters the watched widget's events until its first show, then detaches and runs the action.
WhenShown::WhenShown(QWidget* watched, std::function<void()> action) : action_(std::move(action)) {
    if (watched != nullptr) watched->installEventFilter(this);
}

bool WhenShown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && action_) {
        watched->removeEventFilter(this);
        // Emptied before the call, so a nested show cannot repeat it.
        std::exchange(action_, nullptr)();
    }
    return false;
}
