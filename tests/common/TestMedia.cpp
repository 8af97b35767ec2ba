// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TestMedia.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <jpeglib.h>
#include <vector>

namespace {
void PutLE(std::string& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
} // namespace

std::string MakeWave(int samples, unsigned char fill) {
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header, then the samples. 100 samples give 136 in a file of 144 bytes.
    PutLE(out, 36 + samples, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);    // PCM
    PutLE(out, 1, 2);    // mono
    PutLE(out, 8000, 4); // samples per second
    PutLE(out, 8000, 4); // bytes per second
    PutLE(out, 1, 2);    // block align
    PutLE(out, 8, 2);    // bits per sample
    out += "data";
    PutLE(out, samples, 4);
    out.append(static_cast<std::size_t>(samples), static_cast<char>(fill));
    return out;
}

std::string MakeJpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // The last column reaches 255 (width 5: 4 * 255 / 4), and the max avoids dividing by
            // zero when the picture is one pixel wide.
            row[x * 3] = static_cast<uchar>(x * 255 / std::max(width - 1, 1));
            row[x * 3 + 1] = static_cast<uchar>(y * 255 / std::max(height - 1, 1));
            row[x * 3 + 2] = static_cast<uchar>((x + y) & 0xFF);
        }
    }
    return MakeJpeg(image);
}

namespace {

/// A JPEG of `width` x `height` pixels whose rows `row(y, pixels)` fills one at
/// a time (one grey byte or three RGB bytes a pixel).
std::string Compress(int width, int height, bool gray, int quality, JpegForm form,
                     const std::function<void(int, unsigned char*)>& row) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = gray ? 1 : 3;
    cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // libjpeg's standard progression, with successive approximation of DC and AC.
    if (form.progressive) jpeg_simple_progression(&cinfo);
    cinfo.restart_in_rows = form.restartRows;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * (gray ? 1 : 3));
    while (cinfo.next_scanline < cinfo.image_height) {
        row(static_cast<int>(cinfo.next_scanline), pixels.data());
        JSAMPROW rows[1] = {pixels.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(mem), memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

} // namespace

std::string MakeJpeg(const QImage& picture, JpegForm form) {
    const bool gray = picture.format() == QImage::Format_Grayscale8;
    const QImage image = gray ? picture : picture.convertToFormat(QImage::Format_RGB888);
    const auto bytes = static_cast<std::size_t>(image.width()) * (gray ? 1 : 3);
    return Compress(image.width(), image.height(), gray, 85, form, [&](int y, unsigned char* row) {
        std::memcpy(row, image.constScanLine(y), bytes);
    });
}

std::string MakeLargeJpeg(int width, int height, int quality) {
    return Compress(width, height, false, quality, {}, [&](int y, unsigned char* row) {
        const auto green = static_cast<unsigned char>(qint64(y) * 255 / std::max(height - 1, 1));
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<unsigned char>(qint64(x) * 255 / std::max(width - 1, 1));
            row[x * 3 + 1] = green;
            row[x * 3 + 2] = 60;
        }
    });
}

std::string WithExifOrientation(const std::string& jpeg, int orientation) {
    // "Exif", a little-endian TIFF header, one directory of one entry: tag 0x0112,
    // type SHORT, count 1, the value; no next directory.
    const std::string exif =
        std::string("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24) +
        static_cast<char>(orientation) + std::string(7, '\0');
    const std::size_t length = exif.size() + 2;
    return jpeg.substr(0, 2) + "\xFF\xE1" + static_cast<char>(length >> 8) +
           static_cast<char>(length & 0xFF) + exif + jpeg.substr(2);
}

std::string MakeBitmap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(10, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

// The search starts past the two-byte start-of-image marker and changes the first match only;
// without one the bytes come back unchanged. Each dimension keeps its low 16 bits: 300 is stored
// as 01 2C.
std::string WithJpegFrameSize(std::string jpeg, int width, int height) {
    // Start-of-frame markers FFC0..FFC2 hold height then width, big-endian, 5 bytes in.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
            jpeg[i + 5] = static_cast<char>((height >> 8) & 0xFF);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>((width >> 8) & 0xFF);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    }
    return jpeg;
}
