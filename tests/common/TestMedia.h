#pragma once

#include <string>

/// Small, real media files for archive tests.

/// A PCM RIFF WAVE image of `samples` 8-bit mono samples, each holding `fill`.
std::string MakeWave(int samples, unsigned char fill = 0x80);
/// A baseline JPEG of `width` x `height` pixels (a colour gradient).
std::string MakeJpeg(int width, int height);
/// A 24-bit BMP of `width` x `height` pixels.
std::string MakeBitmap(int width, int height);
/// `jpeg` with the frame size in its start-of-frame header set to the values given.
std::string WithJpegFrameSize(std::string jpeg, int width, int height);
