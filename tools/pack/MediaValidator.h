// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Decodes media the way the module does, to find what it could not show or play.
class MediaValidator {
public:
    /// Empty when `bytes` decode as a picture of `type` (JPEG or BMP) or a sound
    /// (WAV), else what went wrong. Other types are not checked. A picture
    /// that decodes gives its size in `width` and `height` when asked.
    static std::string Problem(std::uint8_t type, const std::vector<unsigned char>& bytes,
                               int* width = nullptr, int* height = nullptr);

    static std::string JpegProblem(const std::vector<unsigned char>& bytes, int* width = nullptr,
                                   int* height = nullptr);
    static std::string BitmapProblem(const std::vector<unsigned char>& bytes, int* width = nullptr,
                                     int* height = nullptr);
    static std::string WaveProblem(const std::vector<unsigned char>& bytes);
};
