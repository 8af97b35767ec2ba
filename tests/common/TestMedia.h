// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <string>

/// Small, real media files for archive tests.

/// A PCM RIFF WAVE image of `samples` 8-bit mono samples, each holding `fill`.
std::string MakeWave(int samples, unsigned char fill = 0x80);
/// A baseline JPEG of `width` x `height` pixels (a colour gradient).
std::string MakeJpeg(int width, int height);

/// How MakeJpeg codes a picture.
struct JpegForm {
    bool progressive = false;
    int restartRows = 0; ///< a restart marker every so many MCU rows, 0 for none
};
/// `picture` as a JPEG: one grey component for a Format_Grayscale8 picture, else colour.
std::string MakeJpeg(const QImage& picture, JpegForm form = {});
/// A baseline JPEG of `width` x `height` pixels written a row at a time, so
/// that a phone's 200-megapixel photograph costs no more than a row: red
/// grows to the right, green downwards, blue is 60.
std::string MakeLargeJpeg(int width, int height, int quality = 30);
/// `jpeg` with an EXIF segment after its start that holds only `orientation`
/// (1 to 8, as cameras write it).
std::string WithExifOrientation(const std::string& jpeg, int orientation);
/// A 24-bit BMP of `width` x `height` pixels.
std::string MakeBitmap(int width, int height);
/// `jpeg` with the frame size in its start-of-frame header set to the values given.
std::string WithJpegFrameSize(std::string jpeg, int width, int height);
