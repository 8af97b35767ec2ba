// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TWinControl.h"

#include <QFrame>

/// A container with bevels and a centred caption. Defaults as the class library:
/// 185 x 41, raised outer bevel, colour clBtnFace.
class TPanel : public QFrame, public TWinControl {
    Q_OBJECT

public:
    explicit TPanel(TComponent* owner);
    ~TPanel() override;
    Q_DISABLE_COPY_MOVE(TPanel)

    AnsiString ClassName() const override { return "TPanel"; }

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut cut);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The client area less border and bevels; it has to match what paintEvent leaves for the face.
    TRect AlignRect() const override;
    // The caption is drawn in paintEvent and never affects the size, so a repaint is enough.
    void CaptionChanged() override { update(); }
    void ApplyColor() override;

private:
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    // Shared by both bevels: with outer and inner both set, it counts twice in the inset. A bevel
    // of bvNone takes no space.
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};
