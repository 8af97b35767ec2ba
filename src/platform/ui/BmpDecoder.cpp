// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/BmpDecoder.h"

#include "platform/text/Exception.h"

#include <bit>
#include <climits>
#include <string>
#include <vector>

namespace {

// Turns a BMP held in memory into a QImage in two stages: the headers are parsed and checked, then
// the pixels are decoded from what they stated. Decode has ReadLayout fill a Layout with size,
// depth, channels, palette and pixel offset, allocates the image, and passes both to DecodeRle or
// DecodeRows. These two rely on the checks already made (positive size, an accepted pair of
// compression and depth, a pixel offset within the data) and check only the pixel data's length
// themselves. A failed check throws through Fail, so no half-decoded picture is returned.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
constexpr std::size_t kFileHeader = 14;
constexpr QRgb kBlack = 0xFF000000u;

[[noreturn]] void Fail(const std::string& why) {
    throw Exception(AnsiString("Bitmap image is not valid: " + why));
}

/// Little-endian fields at offsets already checked to lie within the data.
struct Bytes {
    const unsigned char* data;
    std::size_t size;

    std::uint32_t U16(std::size_t at) const { return data[at] | std::uint32_t(data[at + 1]) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | std::uint32_t(U16(at + 2)) << 16; }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
};

/// One colour channel as a bit mask; a zero mask reads as `absent`.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t max = 0;

    // The width runs from the lowest to the highest set bit: 0x03E0 gives shift 5, width 5 and max
    // 31. The shift is done in 64 bits because a full 32-bit mask would otherwise shift by the
    // whole width of its type.
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (!mask) return;
        shift = std::countr_zero(mask);
        const int width = 32 - std::countl_zero(mask) - shift;
        max = (std::uint64_t(1) << width) - 1;
    }
    unsigned Read(std::uint32_t value, unsigned absent) const {
        if (!mask) return absent;
        const std::uint64_t v = (value & mask) >> shift;
        // Scales 0..max to 0..255, rounding to nearest: with max 31, 16 becomes (4080 + 15) / 31 =
        // 132 and 31 becomes 255.
        return static_cast<unsigned>((v * 255 + max / 2) / max);
    }
};

struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    // Zero means that the header gives no size; DecodeRle then reads up to the end of the data.
    std::uint32_t imageSize = 0;
    std::size_t pixels = 0; ///< offset of the pixel data
    Channel red, green, blue, alpha;
    std::vector<QRgb> palette;

    QRgb Fill() const { return palette.empty() ? kBlack : palette.front(); }
    QRgb Colour(unsigned index) const { return index < palette.size() ? palette[index] : Fill(); }
    // A colour channel without a mask reads as 0, a missing alpha as 255, so pictures without an
    // alpha mask come out opaque.
    QRgb Unpack(std::uint32_t value) const {
        return qRgba(int(red.Read(value, 0)), int(green.Read(value, 0)), int(blue.Read(value, 0)),
                     int(alpha.Read(value, 255)));
    }
};

// The order of the checks matters: each field is read only once the data is known to reach that
// far, and later sums rely on limits set earlier.
Layout ReadLayout(const Bytes& in) {
    if (in.size < kFileHeader + 4 || in.data[0] != 'B' || in.data[1] != 'M')
        Fail("no bitmap file header");
    Layout l;
    const std::size_t headerSize = in.U32(kFileHeader);
    if (headerSize < 12 || (headerSize > 12 && headerSize < 16) || headerSize > 124 ||
        (headerSize > 64 && headerSize != 108 && headerSize != 124))
        Fail("unknown header size " + std::to_string(headerSize));
    if (kFileHeader + headerSize > in.size) Fail("the file ends inside its header");
    const std::size_t h = kFileHeader;
    const bool os2v1 = headerSize == 12;
    // Compression values 3 and 6 are accepted as bit masks only with these header sizes; with the
    // others they are refused.
    const bool windows = headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                         headerSize == 108 || headerSize == 124;
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, colours = 0;
    if (os2v1) {
        width = in.U16(h + 4);
        height = in.U16(h + 6);
        planes = in.U16(h + 8);
        l.bits = static_cast<int>(in.U16(h + 10));
    } else {
        width = in.I32(h + 4);
        height = in.I32(h + 8);
        planes = in.U16(h + 12);
        l.bits = static_cast<int>(in.U16(h + 14));
        // A shorter header simply stops early. Fields it lacks keep their defaults: uncompressed,
        // no stated size, and a colour count of 0.
        if (headerSize >= 20) l.compression = in.U32(h + 16);
        if (headerSize >= 24) l.imageSize = in.U32(h + 20);
        if (headerSize >= 36) colours = in.U32(h + 32);
    }
    if (width <= 0 || height == 0 || height == INT_MIN)
        Fail("size " + std::to_string(width) + "x" + std::to_string(height));
    // A negative height marks rows stored from the top. The sign is dropped in 64 bits, and
    // everything after this works with a positive height.
    l.topDown = height < 0;
    height = height < 0 ? -height : height;
    // Both factors are below 2^31 here, so the product cannot overflow, and the casts to int below
    // lose nothing.
    if (std::uint64_t(width) * std::uint64_t(height) > BmpDecoder::kMaxPixels)
        Fail("too large (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    l.width = static_cast<int>(width);
    l.height = static_cast<int>(height);
    if (planes != 1) Fail(std::to_string(planes) + " planes");

    const int b = l.bits;
    const bool rgbDepth = b == 1 || b == 2 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32;
    const bool fields = l.compression == kBitFields || l.compression == kAlphaBitFields;
    const bool valid = (l.compression == kRgb && rgbDepth) || (l.compression == kRle8 && b == 8) ||
                       (l.compression == kRle4 && b == 4) ||
                       (windows && fields && (b == 16 || b == 32));
    if (!valid)
        Fail("compression " + std::to_string(l.compression) + " with " + std::to_string(b) +
             " bits per pixel is not supported");
    if (l.topDown && (l.compression == kRle8 || l.compression == kRle4))
        Fail("a compressed bitmap cannot be stored top down");

    // Bit masks: inside headers of 52 bytes and more, else right after the header.
    std::size_t paletteStart = h + headerSize;
    if (fields) {
        // One offset serves both cases: the masks are either fields at offset 40 of a longer
        // header or the bytes right after a 40-byte one. Only the latter pushes the palette back,
        // with three masks to 14 + 40 + 12 = 66.
        std::size_t masks = h + 40;
        const std::size_t count = l.compression == kAlphaBitFields || headerSize >= 56 ? 4 : 3;
        if (headerSize == 40) paletteStart += count * 4;
        if (masks + count * 4 > in.size) Fail("the file ends inside its colour masks");
        l.red = Channel(in.U32(masks));
        l.green = Channel(in.U32(masks + 4));
        l.blue = Channel(in.U32(masks + 8));
        if (count == 4) l.alpha = Channel(in.U32(masks + 12));
    } else if (b == 16) {
        // Five bits per channel; the top bit of each 16-bit value is ignored.
        l.red = Channel(0x7C00);
        l.green = Channel(0x03E0);
        l.blue = Channel(0x001F);
    } else if (b >= 24) {
        // Also the default for 32 bits, where the fourth byte is then ignored and the pixel is
        // opaque.
        l.red = Channel(0xFF0000);
        l.green = Channel(0xFF00);
        l.blue = Channel(0xFF);
    }

    l.pixels = in.U32(10);
    // Keeps the subtraction in the palette code below from wrapping around, as both operands are
    // unsigned.
    if (l.pixels < paletteStart) Fail("the pixel data starts inside the header");
    if (l.pixels > in.size) Fail("the pixel data starts past the end of the file");

    if (b <= 8) {
        const std::size_t most = std::size_t(1) << b;
        // A count of 0 stands for the full table, 16 entries at 4 bits; a larger count than the
        // depth can index is cut to that table.
        std::size_t count = colours == 0 || colours > most ? most : colours;
        // The palette ends where the pixels begin, also when an OS/2 header implies more.
        const std::size_t entry = os2v1 ? 3 : 4;
        // With a 40-byte header the palette starts at 54; if the pixels start at 118, only (118 -
        // 54) / 4 = 16 entries are read, even at 8 bits.
        count = std::min(count, (l.pixels - paletteStart) / entry);
        l.palette.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* c = in.data + paletteStart + i * entry;
            // Entries are stored blue, green, red; a fourth byte, where there is one, is skipped.
            l.palette.push_back(qRgb(c[2], c[1], c[0]));
        }
    }
    return l;
}

void DecodeRows(const Bytes& in, const Layout& l, QImage& image) {
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, which take 16
    // bytes, 15 of them used.
    const std::uint64_t rowBytes = (std::uint64_t(l.width) * std::uint64_t(l.bits) + 31) / 32 * 4;
    // The last row needs its pixels, not its padding.
    const std::uint64_t lastRow = (std::uint64_t(l.width) * std::uint64_t(l.bits) + 7) / 8;
    const std::uint64_t needed = rowBytes * std::uint64_t(l.height - 1) + lastRow;
    const std::uint64_t have = in.size - l.pixels;
    if (have < needed)
        Fail("the pixel data has " + std::to_string(have) + " bytes; the header requires " +
             std::to_string(needed));
    // The common 24-bit layout (the clock faces) needs no mask arithmetic per pixel.
    const bool plain24 = l.bits == 24 && l.red.mask == 0xFF0000 && l.green.mask == 0xFF00 &&
                         l.blue.mask == 0xFF && !l.alpha.mask;
    for (int r = 0; r < l.height; ++r) {
        const unsigned char* row = in.data + l.pixels + std::uint64_t(r) * rowBytes;
        // Files normally start with the bottom row, so row 0 goes to the last scan line unless the
        // layout is top down.
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(l.topDown ? r : l.height - 1 - r));
        if (plain24) {
            for (int x = 0; x < l.width; ++x)
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            continue;
        }
        for (int x = 0; x < l.width; ++x) {
            switch (l.bits) {
            case 1:
            case 2:
            case 4:
            case 8: {
                const std::uint64_t bit = std::uint64_t(x) * std::uint64_t(l.bits);
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0. These depths all divide 8, so no pixel spans two bytes.
                const unsigned shift = 8 - l.bits - static_cast<unsigned>(bit % 8);
                out[x] = l.Colour((row[bit / 8] >> shift) & ((1u << l.bits) - 1));
                break;
            }
            case 16:
                out[x] = l.Unpack(row[2 * x] | std::uint32_t(row[2 * x + 1]) << 8);
                break;
            case 24:
                out[x] = l.Unpack(row[3 * x] | std::uint32_t(row[3 * x + 1]) << 8 |
                                  std::uint32_t(row[3 * x + 2]) << 16);
                break;
            default: {
                const std::size_t at = 4 * std::size_t(x);
                out[x] =
                    l.Unpack(row[at] | std::uint32_t(row[at + 1]) << 8 |
                             std::uint32_t(row[at + 2]) << 16 | std::uint32_t(row[at + 3]) << 24);
                break;
            }
            }
        }
    }
}

// Reads byte pairs. A first byte above 0 is a run length; after a 0 the second byte is a command:
// 0 ends the row, 1 ends the bitmap, 2 moves the position, and 3 or more announces that many
// literal pixels.
void DecodeRle(const Bytes& in, const Layout& l, QImage& image) {
    std::size_t end = in.size;
    if (l.imageSize != 0) {
        if (std::uint64_t(l.imageSize) > in.size - l.pixels)
            Fail("the compressed data has " + std::to_string(in.size - l.pixels) +
                 " bytes; the header says " + std::to_string(l.imageSize));
        end = l.pixels + l.imageSize;
    }
    const bool four = l.compression == kRle4;
    // Must come before decoding, since the moves and early row ends below leave pixels that
    // nothing else writes.
    image.fill(l.Fill());
    // x from the left, y from the bottom row; pixels outside the picture are dropped.
    std::int64_t x = 0, y = 0;
    // x counts on past the right edge and never wraps to the next row; only a row end or a move
    // changes y. Neither ever becomes negative, so the upper bounds suffice.
    auto put = [&](unsigned index) {
        if (x < l.width && y < l.height)
            reinterpret_cast<QRgb*>(image.scanLine(int(l.height - 1 - y)))[x] = l.Colour(index);
        ++x;
    };
    std::size_t p = l.pixels;
    bool marked = false; // the end-of-bitmap mark was read
    while (y < l.height && p + 2 <= end) {
        const unsigned count = in.data[p];
        const unsigned value = in.data[p + 1];
        p += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i)
                put(!four ? value : i % 2 == 0 ? value >> 4 : value & 15);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            marked = true;
            break;
        } else if (value == 2) {
            if (p + 2 > end) break;
            x += in.data[p];
            // This may put y above the picture; the loop then ends, and the picture counts as
            // whole.
            y += in.data[p + 1];
            p += 2;
        } else {
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (p + bytes > end) break;
            for (unsigned i = 0; i < value; ++i)
                put(!four        ? in.data[p + i]
                    : i % 2 == 0 ? in.data[p + i / 2] >> 4
                                 : in.data[p + i / 2] & 15);
            // Literal runs are padded to an even length: 5 pixels in RLE4 take 3 bytes, and p
            // moves on by 4.
            p += bytes + (bytes & 1);
        }
    }
    // Judged by position alone, so the last row needs no row end once x has reached the width.
    const bool whole = y >= l.height || (y == l.height - 1 && x >= l.width);
    if (!marked && !whole) Fail("the compressed data ends before the picture does");
}

} // namespace

QImage BmpDecoder::Decode(const unsigned char* data, std::size_t size) {
    if (!data || size == 0) Fail("empty data");
    const Bytes in{data, size};
    const Layout layout = ReadLayout(in);
    const bool alpha = layout.alpha.mask != 0;
    // The pixels are uninitialised at this point: DecodeRows writes each one, and DecodeRle fills
    // the picture first. The image owns its memory and keeps no reference to the input bytes.
    QImage image(layout.width, layout.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        Fail("out of memory for " + std::to_string(layout.width) + "x" +
             std::to_string(layout.height) + " pixels");
    if (layout.compression == kRle8 || layout.compression == kRle4)
        DecodeRle(in, layout, image);
    else
        DecodeRows(in, layout, image);
    return image;
}
