// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TImage.h"

#include <QPaintEngine>
#include <QPainter>

TImage::TImage(TComponent* owner) : QWidget(nullptr), TGraphicControl(owner, this) {
    resize(105, 105);
    SizeChanged();
    picture_.OnChange = [this] { PictureChanged(); };
}

TImage::~TImage() {
    picture_.OnChange = nullptr;
}

void TImage::SetStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    UpdateOpaque();
    update();
}

void TImage::SetProportional(bool proportional) {
    if (proportional == proportional_) return;
    proportional_ = proportional;
    UpdateOpaque();
    update();
}

void TImage::SetCenter(bool center) {
    if (center == center_) return;
    center_ = center;
    UpdateOpaque();
    update();
}

void TImage::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    UpdateOpaque();
    update();
}

void TImage::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    PictureChanged();
}

void TImage::PictureChanged() {
    // The scaled copy's pixels stay for the next picture of the same size.
    scaledFrom_ = 0;
    if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    UpdateOpaque();
    update();
}

void TImage::UpdateOpaque() {
    const TGraphic* graphic = picture_.Graphic();
    const bool opaque = graphic != nullptr && !graphic->Empty() && !graphic->Transparent() &&
                        !transparent_ && !graphic->ToImage().hasAlphaChannel() &&
                        DestRect() == Rect(0, 0, Width(), Height());
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TImage::resizeEvent(QResizeEvent* event) {
    UpdateOpaque();
    QWidget::resizeEvent(event);
}

TRect TImage::DestRect() const {
    // The class library's rules: stretch (or shrink when proportional and too big),
    // keep the aspect when proportional, then centre if asked.
    int w = picture_.Width();
    int h = picture_.Height();
    const int cw = Width();
    const int ch = Height();
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            const double aspect = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
                h = static_cast<int>(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(ch * aspect);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    int x = 0;
    int y = 0;
    if (center_) {
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    return Rect(x, y, x + w, y + h);
}

namespace {

// A smooth or converting draw of more than about 96 rows at once is split over
// Qt's worker threads, and handing them the work and waiting costs more than
// drawing a picture this size. Bands of fewer rows stay on this thread; each is
// the same draw clipped, so every pixel is the one a single draw makes.
void DrawInBands(QPainter& p, const QRect& target, const QImage& image) {
    constexpr int kBand = 64;
    for (int y = target.top(); y <= target.bottom(); y += kBand) {
        p.setClipRect(QRect(target.left(), y, target.width(), kBand));
        p.drawImage(target, image);
    }
    p.setClipping(false);
}

// The layout the surface being painted keeps its pixels in, where it is an image.
QImage::Format SurfaceFormat(QPainter& p) {
    const QPaintDevice* surface = p.paintEngine()->paintDevice();
    if (surface == nullptr || surface->devType() != QInternal::Image) return QImage::Format_Invalid;
    return static_cast<const QImage*>(surface)->format();
}

} // namespace

const QImage& TImage::Scaled(const QImage& image, QSize size, QImage::Format surface) {
    // Opaque pictures are kept as the surface keeps its pixels (X11 windows
    // premultiplied), so that drawing the copy is a plain copy of rows.
    const QImage::Format format =
        image.hasAlphaChannel() || surface == QImage::Format_ARGB32_Premultiplied
            ? QImage::Format_ARGB32_Premultiplied
            : QImage::Format_RGB32;
    if (scaled_.size() == size && scaled_.format() == format && scaledFrom_ == image.cacheKey())
        return scaled_;
    // The next picture of the same size is scaled into the same pixels: no
    // fresh buffer (and its page faults) at every new picture.
    if (scaled_.size() != size || scaled_.format() != format || !scaled_.isDetached())
        scaled_ = QImage(size, format);
    scaled_.fill(Qt::transparent);
    QPainter p(&scaled_);
    // Bilinear: photographs come decoded within twice their place's size,
    // where it looks as good as area averaging at a fraction of its cost.
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawInBands(p, QRect(QPoint(0, 0), size), image);
    scaledFrom_ = image.cacheKey();
    return scaled_;
}

void TImage::paintEvent(QPaintEvent*) {
    const TGraphic* graphic = picture_.Graphic();
    if (!graphic || graphic->Empty()) return;
    const TRect r = DestRect();
    const QRect target(r.Left, r.Top, r.Width(), r.Height());
    if (target.isEmpty()) return;
    const QImage image = graphic->ToImage();
    QPainter p(this);
    if (image.size() == target.size()) {
        DrawInBands(p, target, image);
        return;
    }
    // Scaled as drawn, only within the part to repaint, when the picture is
    // near its place's size (photographs are decoded so); a picture much larger
    // than its place keeps one scaled copy for the size shown instead, as
    // scaling it at every repaint costs more than the copy's memory.
    const qint64 shown = qint64(target.width()) * target.height();
    if (qint64(image.width()) * image.height() > 2 * shown) {
        DrawInBands(p, target, Scaled(image, target.size(), SurfaceFormat(p)));
        return;
    }
    scaled_ = QImage();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawInBands(p, target, image);
}
