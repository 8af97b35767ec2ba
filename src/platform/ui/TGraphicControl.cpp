// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TGraphicControl.h"

#include "platform/text/Exception.h"
#include "platform/ui/HandlerCall.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

// Opens the canvas on the widget for one paint event, runs the subclass's Paint and closes the
// canvas again, also after a std::exception.
TGraphicControl::TGraphicControl(TComponent* owner, QWidget* self) : TControl(owner, self) {
    self->setFocusPolicy(Qt::NoFocus);
}

void TGraphicControl::PaintWidget() {
    QPainter painter(Widget());
    canvas_.BeginPaint(&painter);
    try {
        Paint();
    } catch (const std::exception& e) {
        // A message box cannot open inside a paint event: show it right after.
        const AnsiString message(e.what());
        // The lambda holds its own copy of the message, as the exception is gone when the queued
        // call runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [message] { ShowCaughtException(Exception(message)); },
            Qt::QueuedConnection);
    }
    canvas_.EndPaint();
}
