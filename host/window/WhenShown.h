// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;

/// Runs an action once, when the watched widget is shown while this object lives.
class WhenShown : public QObject {
public:
    WhenShown(QWidget* watched, std::function<void()> action);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> action_;
};
