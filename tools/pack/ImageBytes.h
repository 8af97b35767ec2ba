// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

/// Encodes images into the file formats of the archive.
class ImageBytes {
public:
    /// Baseline JFIF, no metadata, so equal pictures give equal files.
    static QByteArray Jpeg(const QImage& image, int quality);

    /// Uncompressed 24-bit Windows bitmap.
    static QByteArray Bmp24(const QImage& image);
};
