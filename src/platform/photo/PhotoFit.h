// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

/// Makes a photograph fit for the exercise's screen: decoded at the smallest
/// libjpeg DCT scale that still covers the size asked for (a progressive JPEG
/// at an eighth from its DC scans alone), so that a phone's 200-megapixel
/// photograph never sits whole in memory; turned upright by its EXIF
/// orientation; scaled so that its longer side is at most that size; stored as
/// a baseline JPEG without metadata. Other formats Qt reads (PNG) are decoded
/// whole. The packer's `build --fit` and the host's import use it.
class PhotoFit {
public:
    static constexpr int kQuality = 90;
    /// Pictures stating more pixels than this are refused before anything is decoded.
    static constexpr qint64 kMaxPixels = 400LL * 1000 * 1000;

    struct Fitted {
        QByteArray jpeg;   ///< baseline JPEG; empty when `error` is set or nothing changed
        QSize original;    ///< as stored in the file, before turning
        QSize size;        ///< upright and fitted
        QImage image;      ///< the pixels `jpeg` holds
        bool kept = false; ///< already upright and no larger than asked: the bytes may stay
        QString error;     ///< why it could not be read
    };

    /// `bytes` fitted to `side` pixels on the longer side. With `keepFitting`
    /// an upright picture no larger than `side` is only measured (`kept`, no
    /// encoding); otherwise it is encoded as well.
    static Fitted Fit(const QByteArray& bytes, int side, bool keepFitting = true);
    /// As Fit, the photograph read from the file `path` a buffer at a time, so
    /// that the file itself never sits whole in memory either (a progressive
    /// JPEG excepted: its DC scans are taken from the whole).
    static Fitted FitFile(const QString& path, int side, bool keepFitting = true);

    /// `image` as a baseline JFIF at `quality`, no metadata, so equal pictures give equal files.
    static QByteArray Baseline(const QImage& image, int quality = kQuality);
};
