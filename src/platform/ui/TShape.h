// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TBrush.h"
#include "platform/ui/TGraphicControl.h"
#include "platform/ui/TPen.h"

#include <QWidget>

/// A rectangle (or ellipse, ...) drawn with a brush and a pen. Default 65 x 65, white
/// brush, black pen of width 1.
class TShape : public QWidget, public TGraphicControl {
    Q_OBJECT

public:
    explicit TShape(TComponent* owner);
    ~TShape() override;
    Q_DISABLE_COPY_MOVE(TShape)

    AnsiString ClassName() const override { return "TShape"; }

    TBrush* Brush() { return &brush_; }
    TPen* Pen() { return &pen_; }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void Paint() override;
    void ApplyColor() override {}
    bool CaptionFollowsName() const override { return false; }

private:
    /// Repaints what a change of the pen touches: for a rectangle only its outline,
    /// so that a frame around a whole column does not repaint what lies inside it.
    void PenChanged();
    /// Tells Qt whether the shape paints every pixel of its rectangle, so that
    /// what lies under it is not painted first.
    void UpdateOpaque();

    TBrush brush_;
    TPen pen_;
    int paintedPenWidth_ = 0;
    TShapeType shape_ = stRectangle;
};
