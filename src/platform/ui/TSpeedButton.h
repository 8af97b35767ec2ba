// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TGraphicControl.h"

#include <QWidget>

/// A flat button that never takes the focus and paints through its Canvas (override
/// Paint to draw it yourself). OnClick fires when the left button is released over it.
/// Default 23 x 22.
class TSpeedButton : public QWidget, public TGraphicControl {
    Q_OBJECT

public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;
    Q_DISABLE_COPY_MOVE(TSpeedButton)

    AnsiString ClassName() const override { return "TSpeedButton"; }

    void SetFlat(bool flat);

protected:
    void paintEvent(QPaintEvent* event) override;
    /// Default look: face in Color, caption centred in the canvas font, 1-pixel frame.
    void Paint() override;
    void CaptionChanged() override { update(); }
    void ApplyColor() override { update(); }

private:
    bool flat_ = false;
};
