// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TPanel.h"

#include <QPointer>

#include "platform/ui/TLabel.h"
#include "platform/ui/TShape.h"

/// A self-sizing ready indicator: a coloured rectangle with one centred word. Its
/// size is a share of its parent's size, its place is measured from the parent's
/// bottom-right corner, and its caption's font is the largest that fits its width.
class TGotowe : public TPanel {
public:
    /// Parents itself on `owner` when that is a windowed control, then Setup.
    explicit TGotowe(TComponent* owner);
    ~TGotowe() override;
    TGotowe(const TGotowe&) = delete;
    TGotowe& operator=(const TGotowe&) = delete;

    AnsiString ClassName() const override { return "TGotowe"; }

    /// Face, label and default factors ("GOTOWE"); ends with Resize.
    void Setup();
    /// Recomputes size, caption font and place from the parent's size.
    void Resize();

    // None of the setters resizes: they take effect at the next Resize.
    void SetTopFactor(float factor) { topFactor_ = factor; }
    void SetLeftFactor(float factor) { leftFactor_ = factor; }
    void SetWidthShare(float share) { widthShare_ = share; }
    /// The caption shown (the label's).
    void SetCaption(const AnsiString& caption);

    float TopFactor() const { return topFactor_; }
    float LeftFactor() const { return leftFactor_; }
    float WidthShare() const { return widthShare_; }
    float HeightShare() const { return heightShare_; }

    /// The caption label, for its owner's click handler.
    TLabel* Label() const { return label_; }
    TShape* Shape() const { return shape_; }

private:
    QPointer<TLabel> label_;
    QPointer<TShape> shape_;
    float topFactor_ = 3.0f;
    float leftFactor_ = 1.5f;
    float widthShare_ = 1.0f / 7.0f;
    float heightShare_ = 1.0f / 19.0f;
};
