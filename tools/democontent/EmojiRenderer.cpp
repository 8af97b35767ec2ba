// SPDX-License-Identifier: GPL-3.0-or-later
#include "democontent/EmojiRenderer.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>

namespace {

// The size of the font's bitmap strike: drawing at it avoids a first scaling.
constexpr int kStrikePixels = 109;

// Qt hands a variation selector to a fallback font as a glyph of its own; the
// emoji font maps its sequences without them, so they are dropped.
QString WithoutVariationSelectors(const QString& text) {
    QString out = text;
    out.remove(QChar(0xFE0F));
    out.remove(QChar(0xFE0E));
    return out;
}

// Smallest rectangle holding every pixel that is not fully transparent.
QRect Covered(const QImage& image) {
    // Starts with an inverted rectangle that the first covered pixel replaces; if right stays at
    // -1, no pixel was found.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading pixels as QRgb relies on a 32-bit format, which Render's canvas has.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

EmojiRenderer::EmojiRenderer(const QString& family) : family_(family), font_(family) {
    font_.setPixelSize(kStrikePixels);
}

bool EmojiRenderer::Available() const {
    return QFontDatabase::families().contains(family_);
}

// Shapes the text as one line and looks at the glyphs Qt chose. A second run or another family
// name means a fallback font stepped in. A sequence the font cannot join into one picture comes
// out as several glyphs.
bool EmojiRenderer::IsOnePicture(const QString& text, QString& error) const {
    QTextLayout layout(text, font_);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().rawFont().familyName() != family_) {
        error = "not in the font " + family_;
        return false;
    }
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    // Glyph 0 is the font's mark for a character it does not have.
    if (glyphs.size() != 1 || glyphs.front() == 0) {
        error = QString("drawn as %1 glyphs, not one picture").arg(glyphs.size());
        return false;
    }
    return true;
}

QImage EmojiRenderer::Render(const QString& sequence, int side, const QColor& background,
                             double fill, QString& error) const {
    // Must come before the check below, where a selector would count as an extra glyph or run.
    const QString text = WithoutVariationSelectors(sequence);
    if (text.isEmpty()) {
        error = "empty sequence";
        return {};
    }
    if (!IsOnePicture(text, error)) return {};

    // Larger than the strike in both directions (436 by 218), so the glyph has room before its
    // margin is cropped away.
    QImage canvas(4 * kStrikePixels, 2 * kStrikePixels, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        painter.setFont(font_);
        painter.drawText(canvas.rect(), Qt::AlignCenter, text);
    }
    const QRect covered = Covered(canvas);
    if (covered.isEmpty()) {
        error = "the font draws nothing for it";
        return {};
    }
    // Rounded down: side 128 and fill 0.9 give 115. At least 1, so that a tiny side does not scale
    // the picture to nothing.
    const int box = std::max(1, static_cast<int>(side * fill));
    const QImage picture =
        canvas.copy(covered).scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    // This format has no transparency, so the picture's soft edges blend into the background here.
    QImage out(side, side, QImage::Format_RGB32);
    out.fill(background);
    QPainter painter(&out);
    // An odd remainder puts the extra pixel on the right or bottom: 128 - 115 = 13 leaves 6 before
    // and 7 after.
    painter.drawImage((side - picture.width()) / 2, (side - picture.height()) / 2, picture);
    return out;
}
