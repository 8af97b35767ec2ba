// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/ControlEventFilter.h"

#include "platform/ui/TControl.h"
#include "platform/ui/UiTypes.h"

#include <QBitmap>
#include <QCursor>
#include <QWidget>

// Hands the events of a control's widget to the control, and maps class-library cursor numbers to
// Qt cursors. eventFilter returns false, which lets Qt deliver the event as usual, after Detach or
// when the watched object is not the control's current widget; otherwise the result of HandleEvent
// decides whether the event stops here.
bool ControlEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (!control_ || watched != control_->Widget()) return false;
    return control_->HandleEvent(event);
}

QCursor CursorOf(int cursor) {
    switch (cursor) {
    case crNone:
        return QCursor(Qt::BlankCursor);
    case crCross:
        return QCursor(Qt::CrossCursor);
    case crIBeam:
        return QCursor(Qt::IBeamCursor);
    case crSizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS:
        return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    case crUpArrow:
        return QCursor(Qt::UpArrowCursor);
    case crHourGlass:
        return QCursor(Qt::WaitCursor);
    case crDrag:
        return QCursor(Qt::DragMoveCursor);
    case crNoDrop:
    case crNo:
        return QCursor(Qt::ForbiddenCursor);
    case crAppStart:
        return QCursor(Qt::BusyCursor);
    case crHelp:
        return QCursor(Qt::WhatsThisCursor);
    case crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    case crSizeAll:
        return QCursor(Qt::SizeAllCursor);
    // Any number without a case of its own gets the arrow, so the caller always has a cursor to
    // set.
    default:
        return QCursor(Qt::ArrowCursor);
    }
}
