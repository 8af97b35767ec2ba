// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveFixture.h"

#include "archive/ResDatFile.h"
#include "platform/text/Exception.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <QBuffer>
#include <QImage>
#include <vector>

namespace {

// Tests the bitmap decoder with BMP files assembled in memory. A Bmp holds header fields, palette
// and pixel bytes that need not agree with each other; its Bytes() lays them out with Put, least
// significant byte first, and Decode runs the result through TBitmap. The tests compare decoded
// pixels with hand-worked colours, look for the stated reason when a file is refused, and check
// ordinary files against Qt's reader. The last test loads bitmaps through an archive instead.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

/// A BMP file put together field by field, so a test can state exactly what
/// the header claims and what the file holds.
struct Bmp {
    std::uint32_t headerSize = 40; ///< 12: OS/2 1.x
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint32_t planes = 1;
    std::uint32_t bits = 8;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    // Zero leaves the number of colours to follow from the bit depth, so 8 bits imply 256 even
    // when `palette` holds fewer entries.
    std::uint32_t colours = 0;
    std::vector<QRgb> palette{};
    std::vector<std::uint32_t> masks{}; ///< written after a 40-byte header
    std::string pixels{};
    std::int64_t offset = -1; ///< where the pixels start; -1: right after the palette

    // The fields are written as they stand, without a consistency check, which is what lets a test
    // describe a damaged file.
    std::string Bytes() const {
        std::string info;
        Put(info, headerSize, 4);
        // The 12-byte header stores width and height in two bytes each and ends after the bit
        // depth; it has no compression or colour count.
        if (headerSize == 12) {
            Put(info, std::uint32_t(width), 2);
            Put(info, std::uint32_t(height), 2);
            Put(info, planes, 2);
            Put(info, bits, 2);
        } else {
            // The cast keeps the two's complement bits: a height of -2 is written as FE FF FF FF,
            // which marks a picture stored top down.
            Put(info, std::uint32_t(width), 4);
            Put(info, std::uint32_t(height), 4);
            Put(info, planes, 2);
            Put(info, bits, 2);
            Put(info, compression, 4);
            Put(info, imageSize, 4);
            Put(info, 2835, 4);
            Put(info, 2835, 4);
            Put(info, colours, 4);
            Put(info, 0, 4);
            // The fields above fill exactly 40 bytes, so this changes nothing for the usual
            // header; a size of 90 gets 50 zero bytes, so that the header is as long as it claims.
            info.resize(headerSize, '\0');
        }
        for (std::uint32_t m : masks)
            Put(info, m, 4);
        // Entries are stored blue, green, red; the fourth, zero byte exists only with the longer
        // header.
        for (QRgb c : palette) {
            info += static_cast<char>(qBlue(c));
            info += static_cast<char>(qGreen(c));
            info += static_cast<char>(qRed(c));
            if (headerSize != 12) info += '\0';
        }
        // The file header takes 14 bytes. With a 40-byte header and two palette entries the pixels
        // start at 14 + 40 + 8 = 62; three masks and no palette give 66.
        const std::uint32_t start = offset >= 0 ? std::uint32_t(offset) : 14 + info.size();
        std::string file = "BM";
        Put(file, std::uint32_t(14 + info.size() + pixels.size()), 4);
        Put(file, 0, 4);
        Put(file, start, 4);
        return file + info + pixels;
    }
};

// An exception from the load passes through to the caller; the refusal test depends on that.
QImage Decode(const std::string& bytes) {
    TBitmap bitmap;
    bitmap.LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return bitmap.ToImage();
}

/// The picture's rows from the top, one colour per pixel.
std::vector<std::vector<QRgb>> Pixels(const QImage& image) {
    std::vector<std::vector<QRgb>> rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < image.width(); ++x)
            rows.back().push_back(image.pixel(x, y));
    }
    return rows;
}

// QRgb is alpha, red, green, blue from the top byte down. The alpha is FF because QImage::pixel
// reports opaque pixels that way.
constexpr QRgb K = 0xFF000000; // palette entry 0: black
constexpr QRgb R = 0xFFFF0000;
constexpr QRgb G = 0xFF00FF00;
constexpr QRgb B = 0xFF0000FF;
constexpr QRgb W = 0xFFFFFFFF;

std::string Raw(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

TEST(BitmapDecodeTest, EveryPixelComesFromTheFileOrIsPaletteEntryZero) {
    const std::vector<QRgb> palette = {K, R, G, B};
    struct Case {
        const char* label;
        Bmp bmp;
        std::vector<std::vector<QRgb>> expected;
    };
    std::vector<Case> cases;
    {
        // Rows are stored bottom up, each padded to four bytes.
        Bmp b{.width = 3, .height = 2, .palette = palette};
        // The first four bytes are the bottom row, 1 2 3 = R G B plus one padding byte, so the
        // expected top row is B G R.
        b.pixels = Raw({1, 2, 3, 0, 3, 2, 1, 0});
        cases.push_back({"8 bits, bottom up", b, {{B, G, R}, {R, G, B}}});
    }
    {
        // Each row has six colour bytes and needs two more to reach eight. The second row leaves
        // its padding out, so 14 bytes are enough for the whole picture.
        Bmp b{.width = 2, .height = -2, .bits = 24};
        b.pixels = Raw({0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255});
        cases.push_back({"24 bits, top down", b, {{R, G}, {B, W}}});
    }
    {
        // Nine pixels cross a byte; the last row needs no padding.
        Bmp b{.width = 9, .height = 1, .bits = 1, .palette = {K, W}};
        // The highest bit is the leftmost pixel: 1010 0000 gives W K W and five K, and the top bit
        // of the second byte gives the ninth pixel, W.
        b.pixels = Raw({0b10100000, 0b10000000});
        cases.push_back({"1 bit", b, {{W, K, W, K, K, K, K, K, W}}});
    }
    {
        Bmp b{.width = 2, .height = 1, .bits = 16};
        // Low byte first, the values are 0x7C00, the five red bits, and 0x001F, the five blue
        // bits. A full 31 must widen to 255 to match R and B.
        b.pixels = Raw({0x00, 0x7C, 0x1F, 0x00});
        cases.push_back({"16 bits, 5-5-5", b, {{R, B}}});
    }
    {
        Bmp b{.width = 2, .height = 1, .bits = 16, .compression = 3};
        // Compression 3 takes the channel layout from these masks. Read as 5-5-5, the first value
        // 0x07E0 would carry a trace of red and not be pure G.
        b.masks = {0xF800, 0x07E0, 0x001F};
        b.pixels = Raw({0xE0, 0x07, 0x00, 0xF8});
        cases.push_back({"16 bits, 5-6-5 masks", b, {{G, R}}});
    }
    {
        // Index 7 lies beyond the two colours the header declares.
        Bmp b{.width = 3, .height = 1, .bits = 4, .colours = 2, .palette = {G, R}};
        // The high half of a byte comes first: 0x17 gives indices 1 and 7, and the next byte gives
        // 0. Index 7 falls back to entry 0, which is G here.
        b.pixels = Raw({0x17, 0x00, 0, 0});
        cases.push_back({"index beyond the palette", b, {{R, G, G}}});
    }
    {
        // OS/2 header: an 8-bit picture implies 256 colours, but only two
        // three-byte entries fit before the pixels; the pixels are not a palette.
        Bmp b{.headerSize = 12, .width = 3, .height = 1, .palette = {B, R}};
        // The pixels start at 14 + 12 + 6 = 32. Index 200 has no entry and becomes entry 0, B.
        b.pixels = Raw({1, 0, 200, 0});
        cases.push_back({"OS/2 short palette", b, {{R, B, B}}});
    }
    {
        // RLE8: a run of two, a skip right one and up one, one more pixel, then
        // the end mark long before the picture ends.
        Bmp b{.width = 4, .height = 3, .compression = 1, .palette = palette};
        // The pairs are 2 1 (two R), 0 2 with 1 1 (from column 2 to column 3, one row up), 1 3
        // (one B) and 0 1 (end). Pixels that are skipped or never reached stay K.
        b.pixels = Raw({2, 1, 0, 2, 1, 1, 1, 3, 0, 1});
        cases.push_back(
            {"RLE8 skips and an early end", b, {{K, K, K, K}, {K, K, K, B}, {R, R, K, K}}});
    }
    {
        // RLE4: an encoded run of three alternating pixels, then an absolute
        // run of three (two bytes, padded to a word), end of line, end mark.
        Bmp b{.width = 3, .height = 2, .bits = 4, .compression = 2, .palette = palette};
        // 3 0x12 alternates 1 2 1, so the bottom row is R G R; 0 0 ends it. 0 3 announces three
        // literal pixels, 3 2 1 from 0x32 0x10, whose last half byte is unused.
        b.pixels = Raw({3, 0x12, 0, 0, 0, 3, 0x32, 0x10, 0, 1});
        cases.push_back({"RLE4 runs", b, {{B, G, R}, {R, G, R}}});
    }
    {
        // Runs past the right edge are cut at the edge, not carried to the next row.
        Bmp b{.width = 2, .height = 2, .compression = 1, .palette = palette};
        // Five G meet a row of two: three are dropped, and after the end of line the single B
        // starts the upper row at column 0.
        b.pixels = Raw({5, 2, 0, 0, 1, 3, 0, 1});
        cases.push_back({"RLE8 run past the edge", b, {{B, K}, {G, G}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QImage image;
        EXPECT_NO_THROW(image = Decode(c.bmp.Bytes()));
        // A null image means the decode above threw and was already reported, so the comparison is
        // skipped and the next case still runs.
        if (image.isNull()) continue;
        EXPECT_EQ(Pixels(image), c.expected);
        EXPECT_EQ(Decode(c.bmp.Bytes()), image); // the same bytes, the same picture
    }
}

TEST(BitmapDecodeTest, DamagedOrUnsupportedBitmapsAreRefusedWithTheReason) {
    const std::vector<QRgb> palette = {K, R};
    struct Case {
        const char* label;
        std::string bytes;
        const char* reason;
    };
    // Each case changes one sound bitmap. Its rows take four bytes, but the last may omit its
    // padding, so 4 + 3 = 7 pixel bytes are required, the number the first reason quotes.
    auto with = [&](auto change) {
        Bmp b{.width = 3, .height = 2, .palette = palette};
        b.pixels = Raw({1, 1, 1, 0, 1, 1, 1});
        change(b);
        return b.Bytes();
    };
    const std::string good = with([](Bmp&) {});
    const Case cases[] = {
        {"pixels one byte short", with([](Bmp& b) { b.pixels.pop_back(); }),
         "the pixel data has 6 bytes; the header requires 7"},
        {"no pixels at all", with([](Bmp& b) { b.pixels.clear(); }), "the header requires 7"},
        {"taller than the data", with([](Bmp& b) { b.height = 40; }), "the header requires"},
        {"pixels past the end", with([](Bmp& b) { b.offset = 4000; }), "past the end of the file"},
        {"pixels inside the header", with([](Bmp& b) { b.offset = 20; }), "inside the header"},
        {"cut inside the header", good.substr(0, 30), "ends inside its header"},
        {"not a bitmap", "GIF89a" + good.substr(6), "no bitmap file header"},
        {"unknown header", with([](Bmp& b) { b.headerSize = 90; }), "unknown header size 90"},
        {"two planes", with([](Bmp& b) { b.planes = 2; }), "2 planes"},
        {"3 bits", with([](Bmp& b) { b.bits = 3; }), "compression 0 with 3 bits"},
        {"JPEG inside", with([](Bmp& b) { b.compression = 4; }), "compression 4 with 8 bits"},
        {"RLE4 at 8 bits", with([](Bmp& b) { b.compression = 2; }), "compression 2 with 8 bits"},
        {"zero width", with([](Bmp& b) { b.width = 0; }), "size 0x2"},
        {"too large", with([](Bmp& b) { b.width = b.height = 10000; }), "too large"},
        {"RLE cut short", with([](Bmp& b) {
             b.compression = 1;
             // The bottom row is complete, but the upper one gets two of its three pixels and no
             // end mark follows.
             b.pixels = Raw({3, 1, 0, 0, 2, 1});
         }),
         "ends before the picture does"},
        {"RLE shorter than its header says", with([](Bmp& b) {
             b.compression = 1;
             b.imageSize = 64;
             // The lone end mark would be a valid early end; only the declared size of 64 against
             // two bytes makes this a fault.
             b.pixels = Raw({0, 1});
         }),
         "the header says 64"},
        {"RLE top down", with([](Bmp& b) {
             b.compression = 1;
             b.height = -2;
             b.pixels = Raw({0, 1});
         }),
         "cannot be stored top down"},
        {"empty", "", "empty data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            Decode(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const Exception& e) {
            // The reason is matched as a part of the message, so the wording around it may change
            // freely.
            EXPECT_NE(e.Message().ToUtf8().find(c.reason), std::string::npos)
                << e.Message().ToUtf8();
        }
    }
    // The unchanged bitmap must decode, otherwise the refusals above could come from the base and
    // not from the change.
    EXPECT_NO_THROW(Decode(good));
}

TEST(BitmapDecodeTest, WellFormedBitmapsGiveThePixelsQtsOwnReaderGives) {
    QImage pattern(13, 7, QImage::Format_RGB32);
    // Red reaches 12 * 19 = 228 and green 6 * 36 = 216; only the blue product, up to 504, has to
    // be masked to a byte.
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, qRgb(x * 19, y * 36, (x * y * 7) & 0xFF));
    for (QImage::Format format : {QImage::Format_Mono, QImage::Format_Indexed8,
                                  QImage::Format_RGB32, QImage::Format_RGB16}) {
        SCOPED_TRACE(int(format));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(pattern.convertToFormat(format).save(&buffer, "BMP"));
        QImage byQt;
        // Qt reads back the same bytes, so colours lost in the conversion to fewer bits are
        // missing on both sides of the comparison.
        ASSERT_TRUE(byQt.loadFromData(bytes, "BMP"));
        const QImage ours = Decode(bytes.toStdString());
        EXPECT_EQ(Pixels(ours), Pixels(byQt.convertToFormat(QImage::Format_RGB32)));
    }
}

class BitmapLoadTest : public ArchiveFixture {};

TEST_F(BitmapLoadTest, AShortBitmapEntryLoadsAsNotUsable) {
    // Eight pixels of three bytes make 24 bytes a row, with no padding to leave out, so 191 bytes
    // are one short of the required 192.
    Bmp b{.width = 8, .height = 8, .bits = 24};
    b.pixels = std::string(8 * 24 - 1, '\x40');
    ArchiveWriter w;
    w.Add("std\\short.bmp", b.Bytes());
    b.pixels += '\x40';
    w.Add("std\\whole.bmp", b.Bytes());
    RESDATFILE archive(Write(w));
    TImage image(nullptr);
    EXPECT_EQ(archive.LoadBitmap("std\\short.bmp", &image), 0);
    // The same image takes the whole bitmap after the refused one, so a failed load must leave it
    // usable.
    EXPECT_EQ(archive.LoadBitmap("std\\whole.bmp", &image), 1);
    EXPECT_EQ(image.Picture()->Width(), 8);
}

} // namespace
