// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

/// Draws single emoji from a colour emoji font as square pictures.
///
/// The font's pictures are bitmaps of one fixed size; each is cropped to what
/// it actually covers and scaled, so every picture fills the square alike
/// whatever margin the font gave it.
class EmojiRenderer {
public:
    explicit EmojiRenderer(const QString& family);

    /// True when the font is installed (a missing font would silently fall back).
    bool Available() const;

    /// `sequence` drawn centred on a `side` × `side` square of `background`,
    /// its longer edge `fill` (0..1) of the side. A null image, with `error`
    /// set, when the font has no single picture for the sequence.
    QImage Render(const QString& sequence, int side, const QColor& background, double fill,
                  QString& error) const;

private:
    bool IsOnePicture(const QString& text, QString& error) const;

    QString family_;
    QFont font_;
};
