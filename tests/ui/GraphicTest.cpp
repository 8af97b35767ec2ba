// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/TMemoryStream.h"
#include "platform/text/Exception.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TJPEGImage.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exercises decoding, failed loads and painting with pictures made on the spot. A half red, half
// blue image is encoded by Qt, copied into a TMemoryStream and read by TBitmap or TJPEGImage;
// broken inputs are cut from good ones or given a false size in the header. A failed load must
// raise Exception and leave the earlier picture in place. The later tests hand graphics to a
// TImage and check where it draws them and which pixels come out.
QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 95 keeps JPEG colours near the source, within the tolerances used below; BMP and PNG
    // are lossless whatever it is.
    EXPECT_TRUE(image.save(&buffer, format, 95));
    return bytes;
}

// Red on the left and blue from column w / 2 on, so a pixel's colour tells which side it came
// from. With w = 10, columns 0 to 4 are red and 5 to 9 blue.
QImage Halves(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(220, 30, 30));
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            image.setPixelColor(x, y, QColor(30, 30, 220));
    return image;
}

// Leaves the stream positioned at the picture's first byte, behind prefix bytes of filler. A
// loader that read from the start of memory instead of from the position would meet 0xEE first.
void Fill(TMemoryStream& stream, const QByteArray& bytes, int prefix = 0) {
    // Sized before Memory() is asked for, so that the filler and the picture both fit in the
    // buffer written to.
    stream.SetSize(bytes.size() + prefix);
    std::fill_n(stream.Memory(), prefix, 0xEE);
    std::copy(bytes.begin(), bytes.end(), stream.Memory() + prefix);
    stream.SetPosition(prefix);
}

// Replaces the size stated in the first SOF marker.
QByteArray WithStatedSize(QByteArray jpeg, int width, int height) {
    // Begins after the two-byte start marker; the bound keeps i + 8, the last byte written, inside
    // the array.
    for (int i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            // Two length bytes and a precision byte follow the marker, so the height is at i + 5
            // and the width at i + 7, high byte first: 10000 is 0x2710, stored as 0x27 and 0x10.
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
    }
    // Fails the test but does not end it; the caller gets the bytes back unchanged.
    ADD_FAILURE() << "no SOF marker";
    return jpeg;
}

TEST(UiGraphic, JpegDecodesColourFromTheStreamPosition) {
    TMemoryStream stream;
    Fill(stream, Encode(Halves(40, 24), "JPEG"), 7);
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    // The position has moved from 7 to the end, so the load used up the whole stream.
    EXPECT_EQ(stream.Position(), stream.Size());
    ASSERT_EQ(jpeg.Width(), 40);
    ASSERT_EQ(jpeg.Height(), 24);
    const QImage image = jpeg.ToImage();
    // Columns 5 and 35 lie far from the colour edge at 20, where lossy coding blends the halves.
    // Swapped red and blue channels would fail all four limits.
    const QColor left = image.pixelColor(5, 12);
    const QColor right = image.pixelColor(35, 12);
    EXPECT_GT(left.red(), 180);
    EXPECT_LT(left.blue(), 80);
    EXPECT_GT(right.blue(), 180);
    EXPECT_LT(right.red(), 80);
}

TEST(UiGraphic, JpegDecodesGrayscale) {
    QImage gray(16, 8, QImage::Format_Grayscale8);
    gray.fill(QColor(200, 200, 200));
    const QByteArray bytes = Encode(gray, "JPEG");
    const QImage image =
        TJPEGImage::Decode(reinterpret_cast<const unsigned char*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()));
    // One component in the file stays one byte per pixel and is not widened to RGB.
    EXPECT_EQ(image.format(), QImage::Format_Grayscale8);
    EXPECT_NEAR(qGray(image.pixel(8, 4)), 200, 3);
}

TEST(UiGraphic, BrokenJpegRaisesAndKeepsThePicture) {
    const QByteArray good = Encode(Halves(64, 64), "JPEG");
    const QByteArray cases[] = {
        good.left(good.size() / 2),                 // truncated inside the scan
        good.left(200),                             // truncated in the headers
        QByteArray("not a picture at all, really"), // garbage
        QByteArray(1, '\xFF'),                      // one byte
        QByteArray(),                               // nothing
        WithStatedSize(good, 10000, 10000),         // states 100 megapixels
        WithStatedSize(good, 0, 64),                // states no width
    };
    // One object serves all the cases: it gets a good picture first, and each failed load must
    // leave it 64 wide.
    TJPEGImage jpeg;
    TMemoryStream ok;
    Fill(ok, good);
    jpeg.LoadFromStream(ok);
    for (const QByteArray& bytes : cases) {
        TMemoryStream stream;
        Fill(stream, bytes);
        EXPECT_THROW(jpeg.LoadFromStream(stream), Exception) << bytes.size() << " bytes";
        EXPECT_EQ(jpeg.Width(), 64);
    }
}

TEST(UiGraphic, OversizeHeaderIsRefusedWithItsOwnMessage) {
    // States 72 million pixels over the data of a 16 x 16 picture, so the message must speak of
    // the size and not of missing data.
    const QByteArray huge = WithStatedSize(Encode(Halves(16, 16), "JPEG"), 9000, 8000);
    try {
        TJPEGImage::Decode(reinterpret_cast<const unsigned char*>(huge.constData()),
                           static_cast<std::size_t>(huge.size()));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // Find gives -1 when the text is absent, so any other index will do.
        EXPECT_NE(e.Message().Find("too large"), -1) << e.Message().c_str();
    }
}

TEST(UiGraphic, BitmapGoodAndBad) {
    TMemoryStream stream;
    Fill(stream, Encode(Halves(10, 6), "BMP"));
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    EXPECT_EQ(bitmap.Width(), 10);
    EXPECT_EQ(bitmap.Height(), 6);
    // BMP is lossless, so the colour is compared exactly, unlike in the JPEG tests.
    EXPECT_EQ(bitmap.ToImage().pixelColor(1, 1), QColor(220, 30, 30));

    const QByteArray bmp = Encode(Halves(10, 6), "BMP");
    // The PNG is a valid picture in itself; TBitmap must still refuse it because it is not a BMP.
    const QByteArray bad[] = {bmp.left(20), QByteArray("BMgarbage"), Encode(Halves(4, 4), "PNG"),
                              QByteArray()};
    for (const QByteArray& bytes : bad) {
        TMemoryStream s;
        Fill(s, bytes);
        EXPECT_THROW(bitmap.LoadFromStream(s), Exception);
        EXPECT_EQ(bitmap.Width(), 10);
    }
}

TEST(UiGraphic, PictureLoadsByExtensionAndRepaintsItsImage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The upper-case extension must choose the JPEG graphic just as a lower-case one would.
    const std::string jpg = (dir.path() + "/kot.JPG").toStdString();
    const std::string bmp = (dir.path() + "/zegar.bmp").toStdString();
    const std::string png = (dir.path() + "/x.png").toStdString();
    ASSERT_TRUE(Halves(30, 20).save(QString::fromStdString(jpg), "JPEG"));
    ASSERT_TRUE(Halves(8, 8).save(QString::fromStdString(bmp), "BMP"));
    ASSERT_TRUE(Halves(8, 8).save(QString::fromStdString(png), "PNG"));

    TImage image(nullptr);
    int changes = 0;
    TPicture* picture = image.Picture();
    picture->LoadFromFile(jpg);
    EXPECT_EQ(picture->Graphic()->ClassName(), AnsiString("TJPEGImage"));
    EXPECT_EQ(picture->Width(), 30);
    // Set after the first load, so the count of 1 below comes from the BMP alone: the two failed
    // loads must not report a change.
    picture->OnChange = [&] { ++changes; };
    EXPECT_THROW(picture->LoadFromFile(png), Exception);
    EXPECT_THROW(picture->LoadFromFile(dir.path().toStdString() + "/missing.bmp"), Exception);
    EXPECT_EQ(picture->Width(), 30); // the old graphic stays
    picture->LoadFromFile(bmp);
    EXPECT_EQ(picture->Graphic()->ClassName(), AnsiString("TBitmap"));
    EXPECT_EQ(changes, 1);
    // A picture without a graphic is allowed and has width 0.
    picture->SetGraphic(nullptr);
    EXPECT_EQ(picture->Width(), 0);
}

TEST(UiGraphic, ImageDestRectFollowsStretchProportionalCenter) {
    TImage image(nullptr);
    image.SetBounds(0, 0, 100, 100);
    auto bitmap = std::make_unique<TBitmap>();
    TMemoryStream stream;
    Fill(stream, Encode(Halves(200, 100), "BMP"));
    bitmap->LoadFromStream(stream);
    image.Picture()->SetGraphic(std::move(bitmap));
    EXPECT_EQ(image.DestRect(), Rect(0, 0, 200, 100));
    image.SetProportional(true); // too big: shrinks keeping the aspect
    // The tighter of 100/200 and 100/100 sets the scale: at 0.5, 200 x 100 becomes 100 x 50.
    EXPECT_EQ(image.DestRect(), Rect(0, 0, 100, 50));
    image.SetCenter(true);
    // The spare height is 50, half of it above: top 25, bottom 25 + 50 = 75.
    EXPECT_EQ(image.DestRect(), Rect(0, 25, 100, 75));
    image.SetProportional(false);
    image.SetStretch(true);
    // Stretch alone ignores the aspect and fills the control, which leaves Center, still on,
    // nothing to move.
    EXPECT_EQ(image.DestRect(), Rect(0, 0, 100, 100));
}

TEST(UiGraphic, StretchedImageRepaintsAnewWhenItsPictureOrSizeChanges) {
    TImage image(nullptr);
    image.SetBounds(0, 0, 40, 20);
    image.SetStretch(true);
    const auto load = [&](const QImage& picture) {
        auto bitmap = std::make_unique<TBitmap>();
        TMemoryStream stream;
        Fill(stream, Encode(picture, "BMP"));
        bitmap->LoadFromStream(stream);
        image.Picture()->SetGraphic(std::move(bitmap));
    };
    load(Halves(10, 6));
    // Ten source columns spread over 40 put the colour edge at 20, so columns 5 and 35 are well
    // inside their halves.
    EXPECT_EQ(image.grab().toImage().pixelColor(5, 10), QColor(220, 30, 30));
    EXPECT_EQ(image.grab().toImage().pixelColor(35, 10), QColor(30, 30, 220));

    // Same size, other picture: what was scaled for the first must not show.
    QImage blue(10, 6, QImage::Format_RGB32);
    blue.fill(QColor(30, 30, 220));
    load(blue);
    EXPECT_EQ(image.grab().toImage().pixelColor(5, 10), QColor(30, 30, 220));

    load(Halves(10, 6));
    // Widening to 80 moves the edge from 20 to 40. Column 30 was blue before and must now be red,
    // which a copy scaled for the old width would not give.
    image.SetBounds(0, 0, 80, 20);
    const QImage wide = image.grab().toImage();
    EXPECT_EQ(wide.pixelColor(30, 10), QColor(220, 30, 30));
    EXPECT_EQ(wide.pixelColor(50, 10), QColor(30, 30, 220));
}

// A picture much larger than its place is scaled once into a copy that the
// next picture of that size reuses. Every picture must show as one smooth draw
// of it would, on a window's surface of either layout.
TEST(UiGraphic, ALargePictureShowsAsOneSmoothDrawAndTheNextOneReplacesIt) {
    TImage image(nullptr);
    image.SetBounds(0, 0, 163, 163);
    image.SetStretch(true);
    QImage picture(300, 300, QImage::Format_RGB32);
    // Rewrites the shared picture, which oneDraw reads later, so the reference matches the latest
    // load. The seed changes only the red channel.
    const auto load = [&](int seed) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y,
                                 qRgb((x * 7 + seed) % 256, (y * 5 + x) % 256, (x ^ y) % 256));
        auto bitmap = std::make_unique<TBitmap>();
        TMemoryStream stream;
        Fill(stream, Encode(picture, "BMP"));
        bitmap->LoadFromStream(stream);
        image.Picture()->SetGraphic(std::move(bitmap));
    };
    // The reference: a single smooth QPainter draw of the current picture at the control's size.
    const auto oneDraw = [&] {
        QImage expected(163, 163, QImage::Format_RGB32);
        QPainter p(&expected);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(0, 0, 163, 163), picture);
        return expected;
    };
    for (const QImage::Format surface :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const int seed : {0, 91}) {
            load(seed);
            QImage shown(163, 163, surface);
            // Shows up in the comparison wherever the control leaves a pixel unpainted; the empty
            // render flags keep Qt from drawing the window background over it.
            shown.fill(Qt::magenta);
            image.Widget()->render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
            // QImage equality also compares formats, so the premultiplied surface is converted
            // first.
            EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), oneDraw())
                << "surface " << surface << " picture " << seed;
        }
    }
}

} // namespace
