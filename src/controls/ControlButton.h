// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TSpeedButton.h"

/// The control bar's button: a flat, self-painted face with a centred caption and a
/// plain frame. It looks the same whatever its state (pressed, disabled, hovered);
/// feedback comes only from its owner changing the face colour.
///
/// The caption is painted with the canvas font, not with Font(): the bar sizes the
/// canvas font and keeps Font() in step for name, style and colour only.
class ControlButton : public TSpeedButton {
    Q_OBJECT

public:
    /// Face clBtnFace, 100 x 20, frame 1 pixel black.
    explicit ControlButton(TComponent* owner);
    ~ControlButton() override;
    Q_DISABLE_COPY_MOVE(ControlButton)

    AnsiString ClassName() const override { return "ControlButton"; }

    /// Pen width of the frame, in pixels.
    int FrameWidth() const { return frameWidth_; }
    void SetFrameWidth(int width);
    /// Pen colour of the frame.
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor color);

protected:
    /// Face filled from (3, 3) to (W - 3, H - 3) with a solid brush, the caption centred
    /// on the face colour, then the frame outline from (a, a) to (W - a, H - a) with
    /// a = FrameWidth() / 2 and a hollow brush. Nothing else.
    void Paint() override;

private:
    int frameWidth_ = 1;
    TColor frameColor_ = clBlack;
};
