// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/photo/PhotoFit.h"
#include "common/TestMedia.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Fits pictures into a square of a given side and compares the outcome with what Qt's reader makes
// of the same bytes. Small coloured test pictures show whether the turning is right, very large
// ones check size and corner colours, and broken ones must be refused with an error. Results are
// decoded again before their pixels are compared, so the stored JPEG itself is tested.
QByteArray Q(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

/// What Qt's own reader shows of a picture, turned by its orientation.
QImage AsQtShowsIt(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Off by default in QImageReader; without it the EXIF orientation would be ignored and the
    // reference would lie unturned.
    reader.setAutoTransform(true);
    return reader.read();
}

/// A picture whose four quarters are red, green, blue and white.
QImage Quarters(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With four different colours, any turn or mirroring puts at least two quarters in the
            // wrong place.
            const bool right = x >= width / 2, low = y >= height / 2;
            image.setPixel(x, y,
                           !right && !low  ? qRgb(255, 0, 0)
                           : right && !low ? qRgb(0, 255, 0)
                           : !right        ? qRgb(0, 0, 255)
                                           : qRgb(255, 255, 255));
        }
    return image;
}

bool Near(QRgb a, QRgb b) {
    // JPEG is lossy, so each channel may be off by up to 39. The quarters' colours differ by 255
    // in at least one channel and cannot be confused.
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
           std::abs(qBlue(a) - qBlue(b)) < 40;
}

TEST(PhotoFit, EveryExifOrientationIsTurnedAsQtTurnsIt) {
    // Twice as wide as high, so that the quarter turns of orientations 5 to 8 also show in the
    // size, as 32 by 64.
    const std::string plain = MakeJpeg(Quarters(64, 32));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QByteArray photo = Q(WithExifOrientation(plain, orientation));
        const QImage expected = AsQtShowsIt(photo);
        for (const int side : {1000, 32}) { // as it is, and fitted to half
            SCOPED_TRACE(side);
            const PhotoFit::Fitted fitted = PhotoFit::Fit(photo, side);
            ASSERT_TRUE(fitted.error.isEmpty()) << fitted.error.toStdString();
            // The input is kept just when it needs neither turning nor shrinking; orientation 1 at
            // side 32 is still written anew.
            EXPECT_EQ(fitted.kept, orientation == 1 && side == 1000);
            EXPECT_EQ(fitted.original, QSize(64, 32));
            // With orientation 6 the upright picture is 32 by 64, and side 32 makes it 16 by 32.
            // At side 1000 this would enlarge, so the next line uses the unscaled size there.
            const QSize upright = expected.size().scaled(side, side, Qt::KeepAspectRatio);
            EXPECT_EQ(fitted.size, side == 1000 ? expected.size() : upright);
            if (fitted.kept) continue;
            // Reading with the transform on also catches an orientation tag left in the result,
            // which would turn the picture twice.
            const QImage stored = AsQtShowsIt(fitted.jpeg);
            ASSERT_EQ(stored.size(), fitted.size);
            // The points are the centres of three quarters, away from blurred edges. Once three
            // colours are right, the fourth place is settled.
            for (const auto& [fx, fy] : {std::pair{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}})
                EXPECT_TRUE(
                    Near(stored.pixel(int(fx * stored.width()), int(fy * stored.height())),
                         expected.pixel(int(fx * expected.width()), int(fy * expected.height()))))
                    << fx << "," << fy;
        }
    }
}

TEST(PhotoFit, PhonePhotographsOfHundredsOfMegapixelsFitUpright) {
    // Taken upright on a phone that stores the sensor's landscape and orientation 6.
    const struct {
        const char* name;
        int width, height;
    } cases[] = {
        {"108 MP", 12000, 9000},
        {"200 MP", 16320, 12240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray photo = Q(WithExifOrientation(MakeLargeJpeg(c.width, c.height), 6));
        const PhotoFit::Fitted fitted = PhotoFit::Fit(photo, 1024);
        ASSERT_TRUE(fitted.error.isEmpty()) << fitted.error.toStdString();
        // The original size is reported as stored, before the turn, while the fitted size is
        // upright.
        EXPECT_EQ(fitted.original, QSize(c.width, c.height));
        // 12000 by 9000 turns into 9000 by 12000, and 1024/12000 of that is 768 by 1024. The
        // second case has the same 4:3 shape and ends at the same size.
        EXPECT_EQ(fitted.size, QSize(768, 1024));
        const QImage stored = AsQtShowsIt(fitted.jpeg);
        ASSERT_EQ(stored.size(), QSize(768, 1024));
        // A quarter turn clockwise: the sensor's lower left corner (no red, all
        // green) is now at the top left, its upper left (neither) at the top right.
        EXPECT_TRUE(Near(stored.pixel(2, 2), qRgb(0, 255, 60)));
        EXPECT_TRUE(Near(stored.pixel(765, 2), qRgb(0, 0, 60)));
        // The lower right corner was the sensor's upper right: full red and no green.
        EXPECT_TRUE(Near(stored.pixel(765, 1021), qRgb(255, 0, 60)));

        // Read from its file a buffer at a time, the same picture.
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("IMG_0001.jpg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(photo);
        // Closing flushes the data, so that FitFile finds the complete picture on disk.
        file.close();
        const PhotoFit::Fitted fromFile = PhotoFit::FitFile(file.fileName(), 1024);
        EXPECT_TRUE(fromFile.error.isEmpty()) << fromFile.error.toStdString();
        // Compared byte for byte, so both ways of reading must lead to an identical encoding.
        EXPECT_EQ(fromFile.jpeg, fitted.jpeg);
    }
}

TEST(PhotoFit, ProgressivePngAndBrokenPictures) {
    QImage scene = Quarters(1600, 1200);
    // 1600 by 1200 reaches 200 by 150 by an exact eighth, whereas 700 by 525 is 7/16. The 600
    // megapixel case is a tiny JPEG whose header claims 30000 by 20000.
    const struct {
        const char* name;
        QByteArray bytes;
        QSize size; // empty: refused
    } cases[] = {
        {"progressive, at an eighth", Q(MakeJpeg(scene, {true, 0})), {200, 150}},
        {"progressive, at a half", Q(MakeJpeg(scene, {true, 0})), {700, 525}},
        {"PNG",
         [&] {
             QByteArray png;
             QBuffer buffer(&png);
             buffer.open(QIODevice::WriteOnly);
             scene.save(&buffer, "PNG");
             return png;
         }(),
         {200, 150}},
        {"a frame of 600 megapixels", Q(WithJpegFrameSize(MakeJpeg(64, 32), 30000, 20000)), {}},
        {"cut short", Q(MakeJpeg(scene).substr(0, 4000)), {}},
        {"not a picture", QByteArray("zdjęcie"), {}},
        {"nothing", QByteArray(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The longer wanted edge serves as the side; refused pictures have none, so they are tried
        // at 200.
        const int side = std::max(c.size.width(), c.size.height());
        const PhotoFit::Fitted fitted = PhotoFit::Fit(c.bytes, side > 0 ? side : 200);
        if (c.size.isEmpty()) {
            EXPECT_FALSE(fitted.error.isEmpty());
            // An error must not come with a partial picture.
            EXPECT_TRUE(fitted.jpeg.isEmpty());
            continue;
        }
        ASSERT_TRUE(fitted.error.isEmpty()) << fitted.error.toStdString();
        const QImage stored = AsQtShowsIt(fitted.jpeg);
        EXPECT_EQ(stored.size(), c.size);
        // For 200 by 150 this samples (50, 37), inside the red quarter, and next (150, 112),
        // inside the white one.
        EXPECT_TRUE(Near(stored.pixel(c.size.width() / 4, c.size.height() / 4), qRgb(255, 0, 0)));
        EXPECT_TRUE(Near(stored.pixel(c.size.width() * 3 / 4, c.size.height() * 3 / 4),
                         qRgb(255, 255, 255)));
    }
}

} // namespace
