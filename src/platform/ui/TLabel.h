// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TGraphicControl.h"

#include <QLabel>

/// A text label. As the class library: follows the parent's colour, sizes itself to
/// its text (AutoSize) until told otherwise, shows '&' literally.
class TLabel : public QLabel, public TGraphicControl {
    Q_OBJECT

public:
    explicit TLabel(TComponent* owner);
    ~TLabel() override;
    Q_DISABLE_COPY_MOVE(TLabel)

    AnsiString ClassName() const override { return "TLabel"; }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    void SetWordWrap(bool wrap);

protected:
    void CaptionChanged() override;
    void ApplyColor() override;
    void ApplyFont() override;

private:
    void ApplyAlignment();
    void AdjustBounds();

    // Also decides which edge stays put on an automatic resize: the right one for taRightJustify,
    // otherwise the left.
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    // While true, a caption, font or wrap change overwrites a size set by hand.
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
};
