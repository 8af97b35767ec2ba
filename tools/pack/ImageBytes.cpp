// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/ImageBytes.h"

#include "platform/photo/PhotoFit.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) return {};
    return bytes;
}

} // namespace

QByteArray ImageBytes::Jpeg(const QImage& image, int quality) {
    return PhotoFit::Baseline(image, quality);
}

QByteArray ImageBytes::Bmp24(const QImage& image) {
    // Qt writes every image deeper than 8 bits as a 24-bit bitmap.
    return Encode(image.convertToFormat(QImage::Format_RGB32), "bmp");
}
