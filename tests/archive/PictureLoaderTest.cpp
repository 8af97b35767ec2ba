// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveFixture.h"
#include "common/TestMedia.h"

#include "archive/ResDatFile.h"
#include "platform/text/Exception.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TJPEGImage.h"

#include <QBuffer>
#include <QPainter>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Loads JPEG and bitmap entries from archives into TImage controls and checks the returned code,
// the graphic left in the control and the pixels. The load calls share one pattern: 1 means loaded
// and -1 not found, but data that is found and bad raises an Exception for a JPEG and gives 0 for
// a bitmap. Later tests cover JPEGs decoded at a reduced size to suit their control, and
// LoadJpegs, which loads several at once and must give what single loads give. The fixture's
// archive and image are made afresh for each test.
class PictureLoaderTest : public ArchiveFixture {
protected:
    // Good and bad entries lie side by side, so one open archive serves several tests. The huge
    // JPEG holds 16 x 16 pixels but states 10000 x 10000, which is 100 million pixels to make room
    // for. The AddRaw entries state ranges that reach past the end of the file or have a negative
    // size.
    PictureLoaderTest() {
        ArchiveWriter w;
        w.Add("a-first.jpg", MakeJpeg(8, 6))
            .Add("fot\\dom.jpg", MakeJpeg(20, 10))
            .Add("FOT\\DOM.JPEG", MakeJpeg(30, 15))
            .Add("fot\\garbage.jpg", "this is no picture")
            .Add("fot\\huge.jpg", WithJpegFrameSize(MakeJpeg(16, 16), 10000, 10000))
            .AddRaw("fot\\beyond.jpg", 100, 1 << 20)
            .AddRaw("fot\\negative.jpg", 0, -8)
            .Add("std\\clock_0_00.bmp", MakeBitmap(12, 7))
            .Add("std\\garbage.bmp", "BM but not really")
            .AddRaw("std\\beyond.bmp", 0, 1 << 20)
            .AddRaw("std\\negative.bmp", 0, -1);
        path_ = Write(w);
        archive_ = std::make_unique<RESDATFILE>(path_);
        // The control starts with a graphic of its own, so a test can tell an untouched control
        // from one whose graphic was replaced.
        image_.Picture()->SetGraphic(std::make_unique<TBitmap>());
        previous_ = image_.Picture()->Graphic();
    }

    std::string path_;
    std::unique_ptr<RESDATFILE> archive_;
    TImage image_{nullptr};
    // Not owned, the picture in image_ owns it. Once a load has replaced the graphic this may only
    // be compared, not followed.
    TGraphic* previous_ = nullptr;
};

TEST_F(PictureLoaderTest, JpegEntriesLoadIncludingIndexZeroAndBothExtensions) {
    const struct {
        const char* name;
        int width;
        int height;
    } cases[] = {{"a-first.jpg", 8, 6}, {"FOT\\DOM.JPG", 20, 10}, {"fot\\dom.jpeg", 30, 15}};
    // Index 0 is a real entry, so code that took 0 for not found would fail on this picture.
    ASSERT_EQ(archive_->FindEntry("a-first.jpg"), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(archive_->LoadJpeg(c.name, &image_), 1);
        TGraphic* graphic = image_.Picture()->Graphic();
        // Expected and then skipped, not asserted, so that a missing graphic in one case does not
        // keep the others from running.
        EXPECT_NE(graphic, nullptr);
        if (graphic == nullptr) continue;
        EXPECT_EQ(graphic->ClassName(), AnsiString("TJPEGImage"));
        EXPECT_EQ(graphic->Width(), c.width);
        EXPECT_EQ(graphic->Height(), c.height);
    }
}

TEST_F(PictureLoaderTest, MissingPictureReturnsMinusOneAndKeepsTheImage) {
    // Opening a file that does not exist does not throw here; the object stays usable, and its
    // loads answer -1 like a missing entry.
    RESDATFILE failed(Path("missing.dat"));
    // The name lacks its extension, and none is guessed, although fot\dom.jpg and fot\dom.jpeg
    // both exist.
    EXPECT_EQ(archive_->LoadJpeg("fot\\dom", &image_), -1);
    EXPECT_EQ(archive_->LoadJpeg("fot\\kot.jpg", &image_), -1);
    EXPECT_EQ(archive_->LoadBitmap("std\\clock_9_99.bmp", &image_), -1);
    EXPECT_EQ(failed.LoadJpeg("fot\\dom.jpg", &image_), -1);
    EXPECT_EQ(failed.LoadBitmap("std\\clock_0_00.bmp", &image_), -1);
    EXPECT_EQ(archive_->LoadJpeg(AnsiString(Path("none.jpg")), &image_, true), -1);
    EXPECT_EQ(archive_->LoadBitmap(AnsiString(Path("none.bmp")), &image_, true), -1);
    EXPECT_EQ(image_.Picture()->Graphic(), previous_);
}

TEST_F(PictureLoaderTest, BadJpegDataRaisesTheLayersException) {
    for (const char* name :
         {"fot\\garbage.jpg", "fot\\huge.jpg", "fot\\beyond.jpg", "fot\\negative.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(archive_->LoadJpeg(name, &image_), Exception);
    }
    // Indexes run from 0 to Count() - 1, so these are the nearest ones outside on either side.
    EXPECT_THROW(archive_->LoadJpegAt(-1, &image_), Exception);
    EXPECT_THROW(archive_->LoadJpegAt(archive_->Count(), &image_), Exception);
}

TEST_F(PictureLoaderTest, JpegCutInsideItsDataRaisesButOneLackingOnlyItsEndMarkerShows) {
    const std::string whole = MakeJpeg(40, 40);
    // FF D9 is the JPEG end marker. If the file ended in anything else, the next line would cut
    // off picture data and the test would no longer show what it claims.
    ASSERT_EQ(whole.substr(whole.size() - 2), "\xFF\xD9");
    const std::string noEnd = whole.substr(0, whole.size() - 2);
    ArchiveWriter w;
    // Cutting 100 bytes takes picture data as well as the marker, so that picture must fail while
    // the one short of two bytes must load.
    w.Add("whole.jpg", whole)
        .Add("no-end.jpg", noEnd)
        .Add("cut.jpg", whole.substr(0, whole.size() - 100))
        .Add("header-only.jpg", whole.substr(0, 200));
    RESDATFILE archive(Write(w, "cut.dat"));
    EXPECT_THROW(archive.LoadJpeg("cut.jpg", &image_), Exception);
    EXPECT_THROW(archive.LoadJpeg("header-only.jpg", &image_), Exception);

    ASSERT_EQ(archive.LoadJpeg("whole.jpg", &image_), 1);
    // Kept as a QImage, because the next load replaces the graphic it came from.
    const QImage expected = image_.Picture()->Graphic()->ToImage();
    ASSERT_EQ(archive.LoadJpeg("no-end.jpg", &image_), 1);
    EXPECT_EQ(image_.Picture()->Graphic()->ToImage(), expected);
}

TEST_F(PictureLoaderTest, BitmapResultsForGoodAndBadEntries) {
    // A result of 0 comes in two forms. Bytes that were read but are no bitmap leave an empty
    // TBitmap in the control, while an entry whose range is impossible leaves the old graphic
    // alone.
    const struct {
        const char* name;
        int result;
        bool replaced; // the image's graphic was replaced by a bitmap
        bool empty;
    } cases[] = {
        {"STD\\CLOCK_0_00.BMP", 1, true, false}, {"std\\garbage.bmp", 0, true, true},
        {"fot\\dom.jpg", 0, true, true}, // the operation, not the type, decides the decoder
        {"std\\beyond.bmp", 0, false, false},    {"std\\negative.bmp", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a JPEG graphic, so the class name shows the replacement too and no
        // case sees what the one before it left.
        image_.Picture()->SetGraphic(std::make_unique<TJPEGImage>());
        TGraphic* before = image_.Picture()->Graphic();
        EXPECT_EQ(archive_->LoadBitmap(c.name, &image_), c.result);
        TGraphic* after = image_.Picture()->Graphic();
        EXPECT_NE(after, nullptr);
        if (after == nullptr) continue;
        EXPECT_EQ(after != before, c.replaced);
        if (c.replaced) {
            EXPECT_EQ(after->ClassName(), AnsiString("TBitmap"));
            EXPECT_EQ(after->Empty(), c.empty);
        }
    }
    // The last case left its fresh, empty TJPEGImage in place, hence the width 0; the good load
    // after it shows that the failures did no lasting harm.
    EXPECT_EQ(image_.Picture()->Width(), 0);
    ASSERT_EQ(archive_->LoadBitmap("std\\clock_0_00.bmp", &image_), 1);
    EXPECT_EQ(image_.Picture()->Width(), 12);
    EXPECT_EQ(image_.Picture()->Height(), 7);
    // An index outside the directory gives 0 here, where LoadJpegAt throws for the same -1.
    EXPECT_EQ(archive_->LoadBitmapAt(-1, &image_), 0);
}

TEST_F(PictureLoaderTest, TruncatedBitmapEntryIsNotUsable) {
    ArchiveWriter w;
    // One byte short is enough: the entry's stated size now reaches past the end of the file, so
    // nothing is decoded and the old graphic stays.
    w.Add("cut.bmp", MakeBitmap(10, 10)).TruncateBy(1);
    RESDATFILE archive(Write(w, "cut.dat"));
    EXPECT_EQ(archive.LoadBitmap("cut.bmp", &image_), 0);
    EXPECT_EQ(image_.Picture()->Graphic(), previous_);
}

TEST_F(PictureLoaderTest, FromFileLoadsThePictureFile) {
    const std::string jpg = Path("kot.jpg");
    const std::string bmp = Path("zegar.BMP");
    std::ofstream(jpg, std::ios::binary) << MakeJpeg(9, 4);
    std::ofstream(bmp, std::ios::binary) << MakeBitmap(5, 3);
    // With true as the last argument the name is a path on disk and not an entry name.
    ASSERT_EQ(archive_->LoadJpeg(AnsiString(jpg), &image_, true), 1);
    EXPECT_EQ(image_.Picture()->Width(), 9);
    ASSERT_EQ(archive_->LoadBitmap(AnsiString(bmp), &image_, true), 1);
    EXPECT_EQ(image_.Picture()->Width(), 5);
}

} // namespace

namespace {

// An 800 x 600 JPEG, red on the left half and blue on the right.
std::string RedBlueJpeg() {
    // The colours meet at x = 400, a multiple of 16, so the edge falls between JPEG blocks even
    // where colour is stored at half resolution, and neither side bleeds into the other.
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The temporary painter is destroyed at the end of this statement, which finishes the painting
    // before the picture is saved.
    QPainter(&picture).fillRect(0, 0, 400, 600, Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    return bytes.toStdString();
}

} // namespace

TEST_F(PictureLoaderTest, JpegsAreDecodedOnlyAsFinelyAsTheirImageShowsThem) {
    ArchiveWriter w;
    w.Add("fot\\photo.jpg", RedBlueJpeg());
    RESDATFILE archive(Write(w, "photo.dat"));
    // The smallest of 1/8, 1/4, 1/2 that covers the control both ways, never enlarged;
    // only a picture fitted to its control is decoded smaller.
    const struct {
        int width, height;
        bool proportional, stretch, autoSize;
        QSize kept;
    } cases[] = {
        {100, 75, true, false, false, {100, 75}},
        {150, 100, true, false, false, {200, 150}},
        {400, 300, true, false, false, {400, 300}},
        {401, 300, true, false, false, {800, 600}},
        {300, 250, false, true, false, {400, 300}},
        {1000, 800, true, false, false, {800, 600}},
        {150, 100, false, false, false, {800, 600}},
        {150, 100, true, false, true, {800, 600}},
        // An eighth still more than twice the place: kept at the size covering it.
        {40, 20, true, false, false, {40, 30}},
        {20, 40, false, true, false, {53, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.proportional
                                        << c.stretch << c.autoSize);
        TImage image(nullptr);
        image.SetProportional(c.proportional);
        image.SetStretch(c.stretch);
        image.SetBounds(0, 0, c.width, c.height);
        image.SetAutoSize(c.autoSize);
        ASSERT_EQ(archive.LoadJpeg("fot\\photo.jpg", &image), 1);
        const TGraphic* graphic = image.Picture()->Graphic();
        // The graphic goes on reporting the size of the original, whatever was kept, so layout
        // that asks for its width and height does not change with the decoding.
        EXPECT_EQ(graphic->Width(), 800);
        EXPECT_EQ(graphic->Height(), 600);
        EXPECT_EQ(graphic->ToImage().size(), c.kept);
    }
}

TEST_F(PictureLoaderTest, APictureDecodedSmallerIsShownWholeInItsPlace) {
    ArchiveWriter w;
    w.Add("fot\\photo.jpg", RedBlueJpeg());
    RESDATFILE archive(Write(w, "photo.dat"));
    // Kept 200 x 150 both times: near the place's size (scaled as drawn), and
    // near four times its area (one scaled copy kept).
    for (const int side : {150, 101}) {
        SCOPED_TRACE(side);
        TImage image(nullptr);
        image.SetProportional(true);
        image.SetBounds(0, 0, side, side);
        ASSERT_EQ(archive.LoadJpeg("fot\\photo.jpg", &image), 1);
        ASSERT_EQ(image.Picture()->Graphic()->ToImage().size(), QSize(200, 150));
        ASSERT_EQ(image.DestRect().Width(), side);
        const int height = image.DestRect().Height();
        // Whole-number division: 150 * 3 / 4 is 112 and 101 * 3 / 4 is 75.
        ASSERT_EQ(height, side * 3 / 4);
        // Painted twice, as a repaint does: the same pixels both times.
        for (int paint = 0; paint < 2; ++paint) {
            const QImage shown = image.grab().toImage();
            // The points lie near the corners and five pixels either side of the middle. If the
            // kept 200 x 150 were drawn unscaled, its colours would meet at x = 100, and the point
            // at 75 + 5 = 80 would be red instead of blue.
            const struct {
                int x, y;
                QColor colour;
            } points[] = {{3, 3, Qt::red},
                          {side / 2 - 5, height - 4, Qt::red},
                          {side / 2 + 5, 3, Qt::blue},
                          {side - 4, height - 4, Qt::blue}};
            for (const auto& p : points) {
                const QColor got = shown.pixelColor(p.x, p.y);
                // The differences in red and blue are added and may reach 39, which leaves room
                // for the losses of JPEG and scaling; red taken for blue would give about 510.
                EXPECT_LT(std::abs(got.red() - p.colour.red()) +
                              std::abs(got.blue() - p.colour.blue()),
                          40)
                    << paint << ": " << p.x << "," << p.y;
            }
        }
    }
}

namespace {

// A photograph-like picture large enough to be read from the file's mapped pages
// and decoded on a worker thread: noise over a gradient, which JPEG codes poorly.
QImage NoisyPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same picture, and so the same JPEG sizes, on each run. The unsigned
    // product may overflow, as it then simply wraps.
    unsigned seed = 7;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Taken from the top bits, because the low bits of such a generator repeat after a
            // short cycle. The result is 0 to 63, so noise * 3 stays at 189 or less, while the
            // gradients need the % 256: 254 + 63 = 317 wraps to 61.
            const int noise = static_cast<int>(seed >> 24) % 64;
            row[x] =
                qRgb((x * 255 / width + noise) % 256, (y * 255 / height + noise) % 256, noise * 3);
        }
    }
    return picture;
}

} // namespace

TEST_F(PictureLoaderTest, PicturesLoadedTogetherAreWhatEachLoadedAloneIs) {
    const QImage noisy = NoisyPicture(1600, 1200);
    const std::string baseline = MakeJpeg(noisy);
    const std::string progressive = MakeJpeg(noisy, {.progressive = true});
    // Both large pictures take the worker threads' way, not the small ones', and
    // are read in several of the decoder's 256 kB windows.
    ASSERT_GE(baseline.size(), 600u * 1024);
    ASSERT_GE(progressive.size(), 600u * 1024);
    ArchiveWriter w;
    w.Add("fot\\baseline.jpg", baseline)
        .Add("fot\\progressive.jpg", progressive)
        .Add("fot\\cut.jpg", baseline.substr(0, baseline.size() / 2))
        .Add("fot\\small.jpg", MakeJpeg(30, 20))
        .Add("fot\\garbage.jpg", "this is no picture")
        .AddRaw("fot\\beyond.jpg", 100, 1 << 20);
    RESDATFILE archive(Write(w, "together.dat"));
    const char* const names[] = {"fot\\baseline.jpg",    "fot\\cut.jpg",  "fot\\small.jpg",
                                 "fot\\progressive.jpg", "fot\\none.jpg", "fot\\garbage.jpg",
                                 "fot\\beyond.jpg"};
    // Each place a size of its own: shown whole, and at a half and an eighth.
    const QSize places[] = {{1600, 1200}, {800, 600}, {40, 40},  {200, 150},
                            {100, 100},   {100, 100}, {100, 100}};
    constexpr std::size_t kCount = std::size(names);
    std::vector<std::unique_ptr<TImage>> together;
    std::vector<RESDATFILE::JpegLoad> loads(kCount);
    // together owns the controls and loads merely points at them, so the controls have to live
    // until LoadJpegs has returned.
    for (std::size_t i = 0; i < kCount; ++i) {
        together.push_back(std::make_unique<TImage>(nullptr));
        together[i]->SetProportional(true);
        together[i]->SetBounds(0, 0, places[i].width(), places[i].height());
        together[i]->Picture()->SetGraphic(std::make_unique<TBitmap>());
        loads[i].name = names[i];
        loads[i].image = together[i].get();
    }
    // Index 4 is fot\none.jpg, the one name the archive lacks. The check for -1 below compares
    // with this graphic, so a second missing name would need one of its own.
    TGraphic* const before = together[4]->Picture()->Graphic();
    // One bad picture does not end the call: each load gets its own result and message, and those
    // after it are still loaded.
    archive.LoadJpegs(loads);
    for (std::size_t i = 0; i < kCount; ++i) {
        SCOPED_TRACE(names[i]);
        TImage alone(nullptr);
        alone.SetProportional(true);
        alone.SetBounds(0, 0, places[i].width(), places[i].height());
        // Stays 0 when LoadJpeg throws, which is the value LoadJpegs has to report for the same
        // picture together with the same message.
        int loaded = 0;
        AnsiString error;
        try {
            loaded = archive.LoadJpeg(names[i], &alone);
        } catch (const Exception& e) {
            error = e.Message();
        }
        EXPECT_EQ(loads[i].loaded, loaded);
        EXPECT_EQ(loads[i].error, error);
        const TGraphic* graphic = together[i]->Picture()->Graphic();
        if (loaded == -1) {
            EXPECT_EQ(graphic, before);
            continue;
        }
        ASSERT_NE(graphic, nullptr);
        // Holds for failed pictures as well: a single load that throws still leaves a graphic
        // behind, and both sides are then empty images.
        EXPECT_EQ(graphic->ToImage(), alone.Picture()->Graphic()->ToImage());
        EXPECT_EQ(graphic->Width(), alone.Picture()->Graphic()->Width());
        // A failed picture leaves its image empty.
        EXPECT_EQ(graphic->Empty(), loaded != 1);
    }
    // And what a decode from the file's pages gives (they go as they are read,
    // the progressive one's also while its DC scans are sought) is what the
    // same bytes in memory give.
    QSize own;
    // Decode is given the size of the same place as the control had, since that size decides the
    // scale; 200 x 150 makes it an eighth of 1600 x 1200.
    EXPECT_EQ(together[0]->Picture()->Graphic()->ToImage(),
              TJPEGImage::Decode(reinterpret_cast<const unsigned char*>(baseline.data()),
                                 baseline.size(), QSize(1600, 1200), own));
    EXPECT_EQ(together[3]->Picture()->Graphic()->ToImage(),
              TJPEGImage::Decode(reinterpret_cast<const unsigned char*>(progressive.data()),
                                 progressive.size(), QSize(200, 150), own));
}
