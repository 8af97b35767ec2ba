// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TCanvas.h"
#include "platform/ui/TControl.h"

class QPaintEvent;

/// A control that only draws (labels, shapes, images, speed buttons): never takes the
/// focus; paints through its Canvas in Paint().
class TGraphicControl : public TControl {
public:
    TGraphicControl(TComponent* owner, QWidget* self);

    AnsiString ClassName() const override { return "TGraphicControl"; }

    TCanvas* Canvas() { return &canvas_; }

protected:
    /// Draws the control; the canvas is open on the widget while it runs.
    virtual void Paint() {}
    /// Runs Paint on an open canvas (called from the widget's paintEvent).
    void PaintWidget();

private:
    TCanvas canvas_;
};
