// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class TControl;

/// Routes a control's widget events to TControl::HandleEvent. Detached before the
/// control's own parts are destroyed, so late Qt events never reach them.
class ControlEventFilter : public QObject {
public:
    explicit ControlEventFilter(TControl* control) : control_(control) {}
    void Detach() { control_ = nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TControl* control_;
};

/// The Qt cursor of a class-library cursor number.
class QCursor;
QCursor CursorOf(int cursor);
