// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TestMedia.h"

#include "platform/text/Exception.h"
#include "platform/ui/JpegDcOnly.h"
#include "platform/ui/TJPEGImage.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <string>
#include <utility>
#include <vector>

namespace {

const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

/// libjpeg's own decode of the whole stream at 1/8, as TJPEGImage lays pixels out.
QImage PlainEighth(const std::string& jpeg) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, Bytes(jpeg), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    cinfo.out_color_space = gray                              ? JCS_GRAYSCALE
                            : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX
                                                              : JCS_EXT_XRGB;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    QImage image(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                 gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

/// The spectral start of every scan in the stream, in order.
std::vector<int> ScanStarts(const std::string& jpeg) {
    std::vector<int> starts;
    for (std::size_t i = 2; i + 6 < jpeg.size(); ++i) {
        if (static_cast<unsigned char>(jpeg[i]) != 0xFF ||
            static_cast<unsigned char>(jpeg[i + 1]) != 0xDA)
            continue;
        const auto components = static_cast<unsigned char>(jpeg[i + 4]);
        starts.push_back(static_cast<unsigned char>(jpeg[i + 5 + 2 * components]));
    }
    return starts;
}

/// Where the stream's last AC scan starts.
std::size_t LastAcScan(const std::string& jpeg) {
    std::size_t last = 0;
    for (std::size_t i = 2; i + 6 < jpeg.size(); ++i)
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF &&
            static_cast<unsigned char>(jpeg[i + 1]) == 0xDA &&
            jpeg[i + 5 + 2 * static_cast<unsigned char>(jpeg[i + 4])] != 0)
            last = i;
    return last;
}

/// A grey picture with detail in every block: a ramp under a fine checker.
QImage Grey(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int v = x * 200 / std::max(width - 1, 1) + ((x / 3 + y / 3) % 2) * 50;
            image.setPixelColor(x, y, QColor(v, v, v));
        }
    return image;
}

/// Colours changing slowly across the picture, with a sensor's noise.
QImage Scene(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    unsigned noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245U + 12345U;
            const int n = static_cast<int>((noise >> 16) % 9) - 4;
            image.setPixelColor(
                x, y,
                QColor(std::clamp(40 + x * 180 / width + n, 0, 255),
                       std::clamp(200 - y * 150 / height + n, 0, 255),
                       std::clamp(90 + (x + y) * 60 / (width + height) + n, 0, 255)));
        }
    return image;
}

/// The same colours with noise of up to `amplitude` levels in each channel of
/// each pixel on its own: colour detail inside every block.
QImage NoisyScene(int width, int height, int amplitude) {
    QImage image(width, height, QImage::Format_RGB888);
    unsigned noise = 2027;
    auto next = [&] {
        noise = noise * 1103515245U + 12345U;
        return static_cast<int>((noise >> 16) % (2 * amplitude + 1)) - amplitude;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int r = 40 + x * 180 / width + next();
            const int g = 200 - y * 150 / height + next();
            const int b = 90 + (x + y) * 60 / (width + height) + next();
            image.setPixelColor(x, y, QColor(r, g, b));
        }
    return image;
}

/// The largest difference of the pixels' luma (BT.601, as the JPEG's Y).
int LumaDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    auto luma = [](const QColor& c) {
        return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
    };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            worst = std::max(worst, static_cast<int>(std::lround(std::abs(
                                        luma(a.pixelColor(x, y)) - luma(b.pixelColor(x, y))))));
    return worst;
}

/// The largest difference of any channel of any pixel, and the mean one.
std::pair<int, double> Difference(const QImage& a, const QImage& b) {
    int worst = 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            worst = std::max(worst, d);
            sum += d;
        }
    return {worst, sum / std::max(a.width() * a.height(), 1)};
}

TEST(JpegDcOnly, AnEighthOfAProgressivePictureIsWhatLibjpegShowsOfItWhole) {
    // Brightness comes from the DC terms alone, so grey pictures (one component,
    // or three without colour) are exact; sizes off the block grid, restart
    // markers and a single row of blocks included.
    const struct {
        QImage picture;
        JpegForm form;
    } exact[] = {
        {Grey(1203, 805, QImage::Format_Grayscale8), {true, 0}},
        {Grey(517, 389, QImage::Format_RGB888), {true, 3}},
        {Grey(2000, 24, QImage::Format_RGB888), {true, 0}},
        {Grey(17, 9, QImage::Format_Grayscale8), {true, 0}},
        // Colour, the way cameras store it (chroma at half size each way): libjpeg
        // draws its colour from the first AC terms of the chroma too, the shortcut
        // from their DC terms alone: up to 4 levels with little noise (more with
        // colour detail, see the test below).
        {Scene(1600, 1200), {true, 0}},
    };
    for (const auto& c : exact) {
        const QImage& picture = c.picture;
        SCOPED_TRACE(testing::Message() << picture.width() << "x" << picture.height() << " format "
                                        << picture.format() << " restart " << c.form.restartRows);
        const std::string jpeg = MakeJpeg(picture, c.form);
        const std::vector<unsigned char> dc = JpegDcOnly::DcScans(Bytes(jpeg), jpeg.size());
        ASSERT_FALSE(dc.empty());
        EXPECT_LT(dc.size(), jpeg.size());
        const std::string dcStream(dc.begin(), dc.end());
        for (const int start : ScanStarts(dcStream))
            EXPECT_EQ(start, 0);
        EXPECT_GT(ScanStarts(dcStream).size(), 1U) << "DC first and its refinement";

        const QImage expected = PlainEighth(jpeg);
        QSize stated;
        const QImage got = TJPEGImage::Decode(Bytes(jpeg), jpeg.size(), expected.size(), stated);
        EXPECT_EQ(stated, picture.size());
        ASSERT_EQ(got.size(), expected.size());
        const auto [worst, mean] = Difference(got, expected);
        if (picture.format() == QImage::Format_RGB888 && picture.width() == 1600) {
            EXPECT_LE(worst, 4);
            EXPECT_LT(mean, 1.0);
        } else {
            EXPECT_EQ(worst, 0);
        }
    }
}

TEST(JpegDcOnly, ColourDiffersAsTheNoteSaysAndGrowsWithColourDetail) {
    // libjpeg draws chroma at an eighth from its first AC terms too; the shortcut
    // from the DC terms alone. Brightness stays exact (a level of rounding), the
    // channels differ by what colour changes inside each block: a camera's
    // sensor noise of a few levels, strong noise, and stronger (the note in
    // JpegDcOnly.h gives these figures).
    const struct {
        int amplitude;
        int worst;   // of any channel
        double mean; // over channels and pixels
    } cases[] = {{4, 4, 0.6}, {16, 6, 1.5}, {32, 11, 2.6}, {64, 19, 5.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amplitude);
        const std::string jpeg = MakeJpeg(NoisyScene(1600, 1200, c.amplitude), {true, 0});
        const QImage expected = PlainEighth(jpeg);
        QSize stated;
        const QImage got = TJPEGImage::Decode(Bytes(jpeg), jpeg.size(), expected.size(), stated);
        ASSERT_EQ(got.size(), expected.size());
        const auto [worst, mean] = Difference(got, expected);
        EXPECT_LE(worst, c.worst);
        EXPECT_LE(mean, c.mean);
        EXPECT_LE(LumaDifference(got, expected), 1);
    }
}

TEST(JpegDcOnly, StreamsItCannotShortenAreLeftToLibjpeg) {
    const std::string progressive = MakeJpeg(Grey(64, 48, QImage::Format_RGB888), {true, 0});
    const std::string baseline = MakeJpeg(64, 48);
    std::string garbage = progressive;
    garbage.insert(2, "junk");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"baseline", baseline},
        {"no end marker", progressive.substr(0, progressive.size() - 2)},
        {"cut inside a scan", progressive.substr(0, progressive.size() - 40)},
        {"cut in the headers", progressive.substr(0, 300)},
        {"garbage between segments", garbage},
        {"not a picture", "not a picture at all"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(JpegDcOnly::DcScans(Bytes(c.bytes), c.bytes.size()).empty()) << c.what;
}

TEST(JpegDcOnly, TheLoaderJudgesThePictureAsBeforeWhereverTheShortcutStops) {
    const std::string whole = MakeJpeg(Scene(640, 480), {true, 0});
    const QImage eighth = PlainEighth(whole);
    QSize stated;
    // Without its end marker a picture is whole; cut inside its data it is broken.
    const std::string noEnd = whole.substr(0, whole.size() - 2);
    EXPECT_LE(
        Difference(TJPEGImage::Decode(Bytes(noEnd), noEnd.size(), eighth.size(), stated), eighth)
            .first,
        4);
    const std::string cut = whole.substr(0, whole.size() - 40);
    EXPECT_THROW(TJPEGImage::Decode(Bytes(cut), cut.size(), eighth.size(), stated), Exception);
    EXPECT_THROW(TJPEGImage::Decode(Bytes(cut), cut.size(), QSize(), stated), Exception);

    // The last AC scan cut short, the stream still ending properly: at 1/8 the
    // picture is whole, as it needs no AC coefficient; larger it is broken.
    const std::size_t last = LastAcScan(whole);
    ASSERT_GT(last, 0U);
    const std::string acCut = whole.substr(0, last + 40) + "\xFF\xD9";
    EXPECT_LE(
        Difference(TJPEGImage::Decode(Bytes(acCut), acCut.size(), eighth.size(), stated), eighth)
            .first,
        4);
    EXPECT_THROW(TJPEGImage::Decode(Bytes(acCut), acCut.size(), QSize(640, 480), stated),
                 Exception);
}

} // namespace
