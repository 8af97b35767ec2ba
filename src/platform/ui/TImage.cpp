#include "platform/ui/TImage.h"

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
    update();
}

void TImage::SetProportional(bool proportional) {
    if (proportional == proportional_) return;
    proportional_ = proportional;
    update();
}

void TImage::SetCenter(bool center) {
    if (center == center_) return;
    center_ = center;
    update();
}

void TImage::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    update();
}

void TImage::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    PictureChanged();
}

void TImage::PictureChanged() {
    scaled_ = QImage();
    if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    update();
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

const QImage& TImage::Scaled(const QImage& image, QSize size) {
    if (scaled_.size() != size || scaledFrom_ != image.cacheKey()) {
        // Bilinear: photographs come decoded within twice their place's size,
        // where it looks as good as area averaging at a fraction of its cost.
        scaled_ = QImage(size, image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
        scaled_.fill(Qt::transparent);
        QPainter p(&scaled_);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(QPoint(0, 0), size), image);
        scaledFrom_ = image.cacheKey();
    }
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
        p.drawImage(target.topLeft(), image);
        return;
    }
    // Scaled as drawn, only within the part to repaint, when the picture is
    // near its place's size (photographs are decoded so); a picture much larger
    // than its place keeps one scaled copy for the size shown instead, as
    // scaling it at every repaint costs more than the copy's memory.
    const qint64 shown = qint64(target.width()) * target.height();
    if (qint64(image.width()) * image.height() > 2 * shown) {
        p.drawImage(target.topLeft(), Scaled(image, target.size()));
        return;
    }
    scaled_ = QImage();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(target, image);
}
