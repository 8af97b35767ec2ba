// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TGraphicControl.h"
#include "platform/ui/TPicture.h"

#include <QImage>
#include <QWidget>

/// Shows a picture: at its size from the top-left, centred, stretched, or scaled down
/// keeping its aspect (Proportional), as the class library's image control. 105 x 105.
class TImage : public QWidget, public TGraphicControl {
    Q_OBJECT

public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    Q_DISABLE_COPY_MOVE(TImage)

    AnsiString ClassName() const override { return "TImage"; }

    TPicture* Picture() { return &picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    /// Where the picture is drawn inside the control.
    TRect DestRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void ApplyColor() override {}
    bool CaptionFollowsName() const override { return false; }

private:
    void PictureChanged();
    /// A picture without transparency that fills the whole control paints every
    /// pixel: Qt is told so and paints nothing under it.
    void UpdateOpaque();
    /// The picture's pixels at `size`, scaled once per picture and size (kept
    /// only for pictures much larger than their place), in a layout that draws
    /// fast on a surface of the given format.
    const QImage& Scaled(const QImage& image, QSize size, QImage::Format surface);

    TPicture picture_;
    QImage scaled_;
    qint64 scaledFrom_ = 0; ///< cache key of the pixels scaled_ was made from
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
};
