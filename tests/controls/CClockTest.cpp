// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/CClock.h"
#include "ControlsFixture.h"
#include "archive/ResDatFile.h"
#include "controls/BarBitmaps.h"
#include "platform/ui/TImage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

// The bitmaps the clock's table names, each in its own colour so that a test can
// tell which one a piece shows.
const std::vector<std::pair<int, std::vector<int>>> kKeyFrames = [] {
    // Appends from to to, both included, behind the keys already in v: range(0, 16, {60}) gives
    // 60, then 0 up to 16, which is 18 keys.
    auto range = [](int from, int to, std::vector<int> v) {
        for (int k = from; k <= to; ++k)
            v.push_back(k);
        return v;
    };
    // Each entry is a piece with the frames at which its bitmap changes; between two keys the
    // earlier one stays. Piece 7, for example, shows key 51 from frame 51 to 55. The lists add up
    // to 80 bitmaps, and the tests below take their expected names and colours from these keys.
    return std::vector<std::pair<int, std::vector<int>>>{
        {0, {0, 60}},
        {1, {0}},
        {2, {0}},
        {3, {0}},
        {4, range(0, 16, {60})},
        {5, range(46, 60, {0})},
        {6, range(16, 31, {0, 60})},
        {7, range(31, 49, {0, 51, 56, 60})},
    };
}();

// Red grows by 25 per piece and green by 4 per key, so no two bitmaps share a colour. The largest
// values, 195 for piece 7 and 240 for key 60, stay within the 255 a QColor component may have.
QColor ColourOf(int piece, int key) {
    return QColor(20 + piece * 25, 4 * key, 200 - piece * 10);
}

// The key is written as two hex digits, so piece 6 and key 30 give std\clock_6_1E.bmp. Twelve
// characters stand before the key, which the name parsing in a later test relies on.
std::string Name(int piece, int key) {
    char name[32];
    std::snprintf(name, sizeof name, "std\\clock_%d_%02X.bmp", piece, key);
    return name;
}

// A name in leaveOut gets no entry at all, while one in damage gets an entry whose content is not
// a bitmap. This lets the tests tell a failed lookup from a failed decoding.
ArchiveWriter ClockArchive(const std::set<std::string>& leaveOut = {},
                           const std::set<std::string>& damage = {}) {
    ArchiveWriter writer;
    for (const auto& [piece, keys] : kKeyFrames)
        for (int key : keys) {
            const std::string name = Name(piece, key);
            if (leaveOut.count(name)) continue;
            writer.Add(
                name, damage.count(name) ? "not a bitmap" : SolidBitmap(4, 4, ColourOf(piece, key)),
                4);
        }
    return writer;
}

// An invalid QColor means the piece shows nothing, and callers test it with isValid. Pixel (1, 1)
// is enough because each bitmap is a single colour throughout.
QColor Shown(const CClock& clock, int piece) {
    const TGraphic* graphic = clock.Piece(piece)->Picture()->Graphic();
    if (!graphic || graphic->Empty()) return QColor();
    return graphic->ToImage().pixelColor(1, 1);
}

// Each test gets its own fixture and so its own complete archive. Clocks hold on to the address of
// archive_, so they must end before it, as locals of a test body do.
class ClockTest : public ControlsTest {
protected:
    ClockTest() : archive_(WriteArchive(ClockArchive())) {}
    RESDATFILE archive_;
};

// Tools check archives by this list: it must name what the table above names, once each.
TEST(Clock, TheSharedNameListHoldsEveryBitmapOfTheTable) {
    std::set<std::string> table;
    for (const auto& [piece, keys] : kKeyFrames)
        for (int key : keys)
            table.insert(Name(piece, key));
    const std::vector<AnsiString> listed = BarBitmaps::Clock();
    std::set<std::string> names;
    for (const AnsiString& name : listed)
        names.insert(name.Bytes());
    EXPECT_EQ(names, table);
    // A set drops repeated names, so equal sets alone would miss a duplicate; comparing the sizes
    // as well catches it.
    EXPECT_EQ(listed.size(), table.size());
    const std::vector<AnsiString> all = BarBitmaps::All();
    // The one extra name is the speaker picture looked up next.
    EXPECT_EQ(all.size(), table.size() + 1);
    EXPECT_NE(std::find(all.begin(), all.end(), AnsiString::FromUtf8("std\\_głośnik.bmp")),
              all.end());
}

} // namespace

TEST_F(ClockTest, ANewClockShowsFrameSixtyAndTakesItsOwnerAsParent) {
    CClock clock(Form(), &archive_);
    EXPECT_EQ(clock.Parent(), Form());
    EXPECT_EQ(clock.Frame(), 60);
    EXPECT_FLOAT_EQ(clock.Fraction(), 1.0f);
    EXPECT_EQ(clock.LoadedName(0), "std\\clock_0_3C.bmp");
    // Piece 1 has key 0 alone, so it keeps 00 even at frame 60, whereas piece 0 has a key at 60,
    // which is 3C in hex.
    EXPECT_EQ(clock.LoadedName(1), "std\\clock_1_00.bmp");
    EXPECT_EQ(Shown(clock, 5), ColourOf(5, 60));
    EXPECT_TRUE(clock.ParentColor());
    EXPECT_EQ(clock.BevelOuter(), bvNone);
    for (int p = 0; p < CClock::kPieces; ++p) {
        EXPECT_EQ(clock.Piece(p)->Parent(), &clock);
        EXPECT_EQ(clock.Piece(p)->Owner(), Form()) << "pieces belong to the clock's owner";
        EXPECT_TRUE(clock.Piece(p)->Stretch());
        EXPECT_TRUE(clock.Piece(p)->Center());
        EXPECT_FALSE(clock.Piece(p)->AutoSize());
    }
}

TEST_F(ClockTest, FractionsAreClampedAndRoundedToFrames) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The stored fraction is clamped but not rounded to a frame: 0.99 is 59.4 frames and gives 59,
    // 0.992 is 59.52 and gives 60, yet both read back as they were set. NaN counts as 0, and the
    // infinities clamp to the two ends.
    const struct {
        double x;
        int frame;
        float stored;
    } cases[] = {
        {1.5, 60, 1.0f},
        {-0.2, 0, 0.0f},
        {nan, 0, 0.0f},
        {0.99, 59, 0.99f},
        {0.992, 60, 0.992f},
        {0.5, 30, 0.5f},
        {1.0 / 120, 0, 1.0f / 120}, // an exact half frame rounds down
        {0.51 / 60 + 0.49 / 60, 1, 1.0f / 60},
        {0.0, 0, 0.0f},
        {1.0, 60, 1.0f},
        {-std::numeric_limits<double>::infinity(), 0, 0.0f},
        {std::numeric_limits<double>::infinity(), 60, 1.0f},
    };
    CClock clock(nullptr, &archive_);
    for (const auto& c : cases) {
        clock.SetFraction(c.x);
        EXPECT_EQ(clock.Frame(), c.frame) << c.x;
        EXPECT_FLOAT_EQ(clock.Fraction(), c.stored) << c.x;
    }
}

TEST_F(ClockTest, EachPieceShowsTheBitmapOfItsLatestKeyFrame) {
    // The expected name is that of the largest key not above the frame. Piece 7 at frame 50 falls
    // back to key 49 (31 in hex), and at 57 to key 56 (38). Neighbouring frames such as 59 and 60,
    // or 45 and 46, pin down where a change happens.
    const struct {
        int frame;
        int piece;
        const char* name;
    } cases[] = {
        {30, 0, "std\\clock_0_00.bmp"}, {30, 1, "std\\clock_1_00.bmp"},
        {30, 2, "std\\clock_2_00.bmp"}, {30, 3, "std\\clock_3_00.bmp"},
        {30, 4, "std\\clock_4_10.bmp"}, {30, 5, "std\\clock_5_00.bmp"},
        {30, 6, "std\\clock_6_1E.bmp"}, {30, 7, "std\\clock_7_00.bmp"},
        {60, 0, "std\\clock_0_3C.bmp"}, {59, 0, "std\\clock_0_00.bmp"},
        {60, 1, "std\\clock_1_00.bmp"}, {60, 4, "std\\clock_4_3C.bmp"},
        {59, 4, "std\\clock_4_10.bmp"}, {15, 4, "std\\clock_4_0F.bmp"},
        {46, 5, "std\\clock_5_2E.bmp"}, {45, 5, "std\\clock_5_00.bmp"},
        {59, 5, "std\\clock_5_3B.bmp"}, {15, 6, "std\\clock_6_00.bmp"},
        {16, 6, "std\\clock_6_10.bmp"}, {45, 6, "std\\clock_6_1F.bmp"},
        {60, 6, "std\\clock_6_3C.bmp"}, {30, 7, "std\\clock_7_00.bmp"},
        {31, 7, "std\\clock_7_1F.bmp"}, {50, 7, "std\\clock_7_31.bmp"},
        {52, 7, "std\\clock_7_33.bmp"}, {55, 7, "std\\clock_7_33.bmp"},
        {57, 7, "std\\clock_7_38.bmp"}, {59, 7, "std\\clock_7_38.bmp"},
        {60, 7, "std\\clock_7_3C.bmp"}, {0, 7, "std\\clock_7_00.bmp"},
    };
    CClock clock(nullptr, &archive_);
    for (const auto& c : cases) {
        clock.SetFraction(c.frame / 60.0);
        EXPECT_EQ(clock.Frame(), c.frame);
        EXPECT_EQ(clock.LoadedName(c.piece), c.name) << c.frame << "/" << c.piece;
        int key = 0;
        // Skips the twelve characters before the key and reads hex digits up to the dot, so
        // std\clock_7_33.bmp gives 51. The colour check then shows that the picture matches the
        // reported name.
        std::sscanf(c.name + 12, "%X", &key);
        EXPECT_EQ(Shown(clock, c.piece), ColourOf(c.piece, key)) << c.frame << "/" << c.piece;
    }
}

TEST_F(ClockTest, OnlyPiecesWhoseBitmapChangesAreReloaded) {
    CClock clock(nullptr, &archive_);
    clock.SetFraction(0.5);
    // Empties the pictures behind the clock's back, so that a piece showing a colour afterwards
    // must have been loaded again since.
    auto clearAll = [&] {
        for (int p = 0; p < CClock::kPieces; ++p)
            clock.Piece(p)->Picture()->SetGraphic(nullptr);
    };
    auto loaded = [&] {
        std::set<int> pieces;
        for (int p = 0; p < CClock::kPieces; ++p)
            if (Shown(clock, p).isValid()) pieces.insert(p);
        return pieces;
    };
    clearAll();
    clock.SetFraction(0.5);
    EXPECT_EQ(loaded(), std::set<int>{}) << "the same frame loads nothing";
    clock.SetFraction(31 / 60.0);
    // From frame 30 to 31 piece 6 goes from key 30 to 31 and piece 7 from 0 to 31. Piece 4 stays
    // at key 16 and piece 5 at 0, so they remain empty.
    EXPECT_EQ(loaded(), (std::set<int>{6, 7}));
    clock.SetFraction(59 / 60.0);
    // Clearing after the move to frame 59 leaves the step into frame 60 as the one thing that can
    // fill a piece.
    clearAll();
    clock.SetFraction(1.0);
    EXPECT_EQ(loaded(), (std::set<int>{0, 4, 5, 6, 7})) << "five pieces change into frame 60";
}

TEST_F(ClockTest, AHiddenClockKeepsItsFrameAndLoadsItWhenShown) {
    CClock clock(nullptr, &archive_, false);
    EXPECT_FALSE(clock.Visible());
    clock.SetFraction(0.5);
    EXPECT_EQ(clock.Frame(), 30);
    // Neither the constructor nor SetFraction has loaded anything while hidden; the frame is kept,
    // and Show loads the bitmaps for it.
    for (int p = 0; p < CClock::kPieces; ++p) {
        EXPECT_TRUE(clock.LoadedName(p).IsEmpty()) << p;
        EXPECT_FALSE(Shown(clock, p).isValid()) << p;
    }
    clock.Show();
    EXPECT_EQ(clock.LoadedName(4), "std\\clock_4_10.bmp");
    EXPECT_EQ(Shown(clock, 6), ColourOf(6, 30));
    clock.Hide();
    clock.SetFraction(1.0);
    EXPECT_EQ(clock.LoadedName(4), "std\\clock_4_10.bmp") << "hidden, it keeps what it showed";
    clock.Show();
    EXPECT_EQ(clock.LoadedName(4), "std\\clock_4_3C.bmp");
    EXPECT_EQ(Shown(clock, 4), ColourOf(4, 60));
}

TEST_F(ClockTest, AMissingBitmapLeavesThePieceAndItsNameAsTheyWere) {
    RESDATFILE archive(WriteArchive(ClockArchive({"std\\clock_4_10.bmp"}), "gap.dat"));
    CClock clock(nullptr, &archive);
    clock.SetFraction(0.5);
    // The new clock loaded key 60 for piece 4. Frame 30 asks for key 16, which the archive lacks,
    // so both the picture and the name stay at 3C.
    EXPECT_EQ(clock.LoadedName(4), "std\\clock_4_3C.bmp");
    EXPECT_EQ(Shown(clock, 4), ColourOf(4, 60));
    EXPECT_EQ(clock.LoadedName(6), "std\\clock_6_1E.bmp") << "the other pieces still change";
    clock.SetFraction(15 / 60.0);
    EXPECT_EQ(clock.LoadedName(4), "std\\clock_4_0F.bmp") << "a later frame tries again";
}

TEST_F(ClockTest, AnUndecodableBitmapEmptiesThePieceButCountsAsLoaded) {
    RESDATFILE archive(WriteArchive(ClockArchive({}, {"std\\clock_4_10.bmp"}), "bad.dat"));
    CClock clock(nullptr, &archive);
    clock.SetFraction(0.5);
    // Unlike a missing entry, this one is found, so its name replaces the old one although no
    // picture can be made from it.
    EXPECT_FALSE(Shown(clock, 4).isValid());
    EXPECT_EQ(clock.LoadedName(4), "std\\clock_4_10.bmp");
}

TEST_F(ClockTest, AFailedOrAbsentArchiveShowsNoFaces) {
    RESDATFILE failed(MissingPath());
    // The cast gives the null pointer the same type as &failed; with a bare nullptr the element
    // type of the list could not be deduced.
    for (RESDATFILE* archive : {&failed, static_cast<RESDATFILE*>(nullptr)}) {
        CClock clock(nullptr, archive);
        clock.SetFraction(0.3);
        // The frame follows the fraction even without bitmaps: 0.3 of 60 is 18.
        EXPECT_EQ(clock.Frame(), 18);
        for (int p = 0; p < CClock::kPieces; ++p) {
            EXPECT_TRUE(clock.LoadedName(p).IsEmpty());
            EXPECT_FALSE(Shown(clock, p).isValid());
        }
    }
}

TEST(Clock, SetSizeEightyEightCutsThePiecesAsTheTableSays) {
    CClock clock(nullptr, nullptr);
    clock.SetSize(88);
    EXPECT_EQ(clock.Width(), 88);
    EXPECT_EQ(clock.Height(), 88);
    // TRect serves here as left, top, width and height, not as right and bottom. The columns add
    // up as 14 + 30 + 29 + 15 = 88, and piece 7, starting at 44 and 29 wide, ends at 73, where
    // piece 3 begins.
    const TRect expected[CClock::kPieces] = {
        {0, 0, 88, 14},   {0, 73, 88, 15},  {0, 14, 14, 59},  {73, 14, 15, 59},
        {14, 14, 30, 30}, {44, 14, 29, 30}, {14, 44, 30, 29}, {44, 44, 29, 29},
    };
    for (int p = 0; p < CClock::kPieces; ++p) {
        const TImage* piece = clock.Piece(p);
        EXPECT_EQ((TRect{piece->Left(), piece->Top(), piece->Width(), piece->Height()}),
                  expected[p])
            << p;
    }
}

TEST(Clock, PiecesTileTheSquareWithoutGapsOrOverlapsAtEverySize) {
    CClock clock(nullptr, nullptr);
    for (int size = 0; size <= 400; ++size) {
        clock.SetSize(size);
        // Counts for each pixel how many pieces cover it; exactly one is right, 0 is a gap and
        // more is an overlap. At size 0 the vector is empty and the search passes at once.
        std::vector<unsigned char> cover(static_cast<std::size_t>(size) * size, 0);
        for (int p = 0; p < CClock::kPieces; ++p) {
            const TImage* piece = clock.Piece(p);
            const int left = piece->Left(), top = piece->Top();
            const int right = left + piece->Width(), bottom = top + piece->Height();
            // This has to stop the test before the counting loop, because a piece outside the
            // square would index beyond cover.
            ASSERT_TRUE(left >= 0 && top >= 0 && right <= size && bottom <= size)
                << "piece " << p << " leaves the clock at size " << size;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    ++cover[static_cast<std::size_t>(y) * size + x];
        }
        const auto wrong = std::find_if(cover.begin(), cover.end(), [](int n) { return n != 1; });
        // The streamed text is evaluated when the assertion fails, so wrong is dereferenced just
        // when it points at a real pixel.
        ASSERT_EQ(wrong, cover.end()) << (*wrong == 0 ? "gap" : "overlap") << " at size " << size
                                      << ", pixel " << (wrong - cover.begin());
    }
}

TEST(Clock, SizeZeroGivesAnEmptyClock) {
    CClock clock(nullptr, nullptr);
    clock.SetSize(0);
    EXPECT_EQ(clock.Width(), 0);
    for (int p = 0; p < CClock::kPieces; ++p) {
        EXPECT_EQ(clock.Piece(p)->Width(), 0);
        EXPECT_EQ(clock.Piece(p)->Height(), 0);
    }
}

TEST_F(ClockTest, PiecesGoWithTheClockAndAnOwnerFreedFirstLeavesNothingDangling) {
    auto* owner = new TForm(nullptr);
    auto* clock = new CClock(owner, &archive_);
    // The pieces are registered with the form beside the clock, not under it. Deleting the clock
    // therefore has to take them out of the form as well, which the count of 0 shows.
    EXPECT_EQ(owner->ComponentCount(), 1 + CClock::kPieces);
    delete clock;
    EXPECT_EQ(owner->ComponentCount(), 0);

    delete owner;

    // An owner that is no parent frees its components last first: the pieces before
    // the clock.
    auto* plainOwner = new TComponent(nullptr);
    new CClock(plainOwner, &archive_);
    // The pieces are already gone when the clock's destructor runs here, so it must not free them
    // a second time.
    delete plainOwner;

    TPanel holder(nullptr);
    auto* other = new CClock(&holder, &archive_);
    delete other->Piece(3);
    // A piece deleted from outside must read as null, and the resize and frame change that follow
    // have to pass over it.
    EXPECT_EQ(other->Piece(3), nullptr);
    other->SetSize(50);
    other->SetFraction(0.2);
}
