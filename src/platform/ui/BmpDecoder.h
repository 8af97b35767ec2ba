// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

/// Decodes BMP files held in memory: OS/2 1.x and 2.x headers and the Windows
/// headers of 40 to 124 bytes; 1, 2, 4 and 8 bits per pixel with a palette,
/// 16, 24 and 32 bits with the default layout or bit masks; RLE4 and RLE8.
///
/// Every pixel of the result is defined by the file or set to one fixed
/// colour: palette entry 0, as Windows draws them (black without a palette),
/// for pixels that an RLE bitmap skips or leaves after its end mark, and for
/// palette indices beyond the palette. The same bytes always give the same
/// picture.
///
/// Refused, with Exception and the reason: a header that is short or not a
/// bitmap's, sizes or depths the format does not have, a palette outside the
/// file, pixel data shorter than the header requires (uncompressed), and RLE
/// data that ends before the picture does without its end mark.
class BmpDecoder {
public:
    /// Pictures stating more pixels than this are refused before anything is allocated.
    static constexpr std::uint64_t kMaxPixels = 64ull * 1000 * 1000;

    /// RGB32, or ARGB32 when the file's masks name an alpha channel.
    static QImage Decode(const unsigned char* data, std::size_t size);
};
