#include "archive/ArchiveFixture.h"
#include "common/TestMedia.h"

#include "archive/ResDatFile.h"
#include "platform/text/Exception.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TJPEGImage.h"

#include <fstream>

namespace {

class PictureLoaderTest : public ArchiveFixture {
protected:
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
        image_.Picture()->SetGraphic(std::make_unique<TBitmap>());
        previous_ = image_.Picture()->Graphic();
    }

    std::string path_;
    std::unique_ptr<RESDATFILE> archive_;
    TImage image_{nullptr};
    TGraphic* previous_ = nullptr;
};

TEST_F(PictureLoaderTest, JpegEntriesLoadIncludingIndexZeroAndBothExtensions) {
    const struct {
        const char* name;
        int width;
        int height;
    } cases[] = {{"a-first.jpg", 8, 6}, {"FOT\\DOM.JPG", 20, 10}, {"fot\\dom.jpeg", 30, 15}};
    ASSERT_EQ(archive_->FindEntry("a-first.jpg"), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(archive_->LoadJpeg(c.name, &image_), 1);
        TGraphic* graphic = image_.Picture()->Graphic();
        EXPECT_NE(graphic, nullptr);
        if (graphic == nullptr) continue;
        EXPECT_EQ(graphic->ClassName(), AnsiString("TJPEGImage"));
        EXPECT_EQ(graphic->Width(), c.width);
        EXPECT_EQ(graphic->Height(), c.height);
    }
}

TEST_F(PictureLoaderTest, MissingPictureReturnsMinusOneAndKeepsTheImage) {
    RESDATFILE failed(Path("missing.dat"));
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
    EXPECT_THROW(archive_->LoadJpegAt(-1, &image_), Exception);
    EXPECT_THROW(archive_->LoadJpegAt(archive_->Count(), &image_), Exception);
}

TEST_F(PictureLoaderTest, JpegCutInsideItsDataRaisesButOneLackingOnlyItsEndMarkerShows) {
    const std::string whole = MakeJpeg(40, 40);
    ASSERT_EQ(whole.substr(whole.size() - 2), "\xFF\xD9");
    const std::string noEnd = whole.substr(0, whole.size() - 2);
    ArchiveWriter w;
    w.Add("whole.jpg", whole)
        .Add("no-end.jpg", noEnd)
        .Add("cut.jpg", whole.substr(0, whole.size() - 100))
        .Add("header-only.jpg", whole.substr(0, 200));
    RESDATFILE archive(Write(w, "cut.dat"));
    EXPECT_THROW(archive.LoadJpeg("cut.jpg", &image_), Exception);
    EXPECT_THROW(archive.LoadJpeg("header-only.jpg", &image_), Exception);

    ASSERT_EQ(archive.LoadJpeg("whole.jpg", &image_), 1);
    const QImage expected = image_.Picture()->Graphic()->ToImage();
    ASSERT_EQ(archive.LoadJpeg("no-end.jpg", &image_), 1);
    EXPECT_EQ(image_.Picture()->Graphic()->ToImage(), expected);
}

TEST_F(PictureLoaderTest, BitmapResultsForGoodAndBadEntries) {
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
    EXPECT_EQ(image_.Picture()->Width(), 0);
    ASSERT_EQ(archive_->LoadBitmap("std\\clock_0_00.bmp", &image_), 1);
    EXPECT_EQ(image_.Picture()->Width(), 12);
    EXPECT_EQ(image_.Picture()->Height(), 7);
    EXPECT_EQ(archive_->LoadBitmapAt(-1, &image_), 0);
}

TEST_F(PictureLoaderTest, TruncatedBitmapEntryIsNotUsable) {
    ArchiveWriter w;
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
    ASSERT_EQ(archive_->LoadJpeg(AnsiString(jpg), &image_, true), 1);
    EXPECT_EQ(image_.Picture()->Width(), 9);
    ASSERT_EQ(archive_->LoadBitmap(AnsiString(bmp), &image_, true), 1);
    EXPECT_EQ(image_.Picture()->Width(), 5);
}

} // namespace
