#include "ControlsFixture.h"
#include "controls/CClock.h"
#include "controls/ControlButton.h"
#include "controls/ControlPanel.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"

#include <QTest>
#include <map>
#include <set>

namespace {

struct Box {
    int left, top, width, height;
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Box& b) {
        return os << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
    }
};

Box BoxOf(const TControl* c) {
    return {c->Left(), c->Top(), c->Width(), c->Height()};
}

struct LayoutCase {
    int type;
    int width;
    int height;
    bool speaker;
    bool clock;
    int percent;
    std::map<std::string, Box> items; // button names, "clock", "speaker"
};

// Worked out from the layout rules (margin 0.06 as a 32-bit float).
const LayoutCase kLayouts[] = {
    {0,
     1024,
     96,
     true,
     true,
     40,
     {{"PTak", {615, 5, 85, 38}},
      {"PNie", {712, 5, 85, 38}},
      {"PGotowe", {615, 55, 182, 38}},
      {"clock", {911, 5, 88, 88}},
      {"speaker", {810, 5, 88, 88}}}},
    {0,
     1024,
     96,
     false,
     true,
     40,
     {{"PTak", {615, 5, 132, 38}},
      {"PNie", {766, 5, 132, 38}},
      {"PGotowe", {615, 55, 283, 38}},
      {"clock", {911, 5, 88, 88}}}},
    {0,
     1024,
     96,
     true,
     false,
     40,
     {{"PTak", {615, 5, 132, 38}},
      {"PNie", {766, 5, 132, 38}},
      {"PGotowe", {615, 55, 283, 38}},
      {"speaker", {911, 5, 88, 88}}}},
    {1,
     1024,
     96,
     true,
     true,
     40,
     {{"PTak", {615, 49, 180, 17}},
      {"PNie", {819, 49, 180, 17}},
      {"PGotowe", {615, 73, 384, 17}},
      {"clock", {890, 5, 39, 39}},
      {"speaker", {686, 5, 39, 39}}}},
    {1,
     1024,
     96,
     false,
     true,
     40,
     {{"PTak", {615, 49, 180, 17}},
      {"PNie", {819, 49, 180, 17}},
      {"PGotowe", {615, 73, 384, 17}},
      {"clock", {890, 5, 39, 39}}}},
    {1,
     1024,
     96,
     true,
     false,
     40,
     {{"PTak", {615, 49, 180, 17}},
      {"PNie", {819, 49, 180, 17}},
      {"PGotowe", {615, 73, 384, 17}},
      {"speaker", {686, 5, 39, 39}}}},
    {2,
     1024,
     96,
     true,
     true,
     40,
     {{"PDalej", {439, 6, 146, 84}}, {"clock", {926, 5, 85, 85}}, {"speaker", {816, 5, 85, 85}}}},
    {2, 1024, 96, false, true, 40, {{"PDalej", {439, 6, 146, 84}}, {"clock", {926, 5, 85, 85}}}},
    {2, 1024, 96, true, false, 40, {{"PDalej", {439, 6, 146, 84}}, {"speaker", {926, 5, 85, 85}}}},
    {3,
     1024,
     96,
     true,
     true,
     40,
     {{"PDalej", {615, 64, 384, 26}}, {"clock", {947, 5, 52, 52}}, {"speaker", {870, 5, 52, 52}}}},
    {3, 1024, 96, false, true, 40, {{"PDalej", {615, 64, 384, 26}}, {"clock", {947, 5, 52, 52}}}},
    {3, 1024, 96, true, false, 40, {{"PDalej", {615, 64, 384, 26}}, {"speaker", {947, 5, 52, 52}}}},
    {4,
     1024,
     96,
     true,
     true,
     40,
     {{"PMinalCzas", {615, 28, 86, 62}},
      {"PDalej", {712, 28, 86, 62}},
      {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {4,
     1024,
     96,
     false,
     true,
     40,
     {{"PMinalCzas", {615, 28, 128, 62}},
      {"PDalej", {760, 28, 128, 62}},
      {"clock", {926, 5, 85, 85}}}},
    {4,
     1024,
     96,
     true,
     false,
     40,
     {{"PMinalCzas", {615, 28, 128, 62}},
      {"PDalej", {760, 28, 128, 62}},
      {"speaker", {926, 5, 85, 85}}}},
    {5,
     1024,
     96,
     true,
     true,
     40,
     {{"PDobrze", {615, 5, 77, 36}},
      {"PZle", {702, 5, 77, 36}},
      {"PMinalCzas", {615, 54, 164, 36}},
      {"clock", {914, 5, 85, 85}},
      {"speaker", {804, 5, 85, 85}}}},
    {5,
     1024,
     96,
     false,
     true,
     40,
     {{"PDobrze", {615, 5, 128, 36}},
      {"PZle", {761, 5, 128, 36}},
      {"PMinalCzas", {615, 54, 274, 36}},
      {"clock", {914, 5, 85, 85}}}},
    {5,
     1024,
     96,
     true,
     false,
     40,
     {{"PDobrze", {615, 5, 128, 36}},
      {"PZle", {761, 5, 128, 36}},
      {"PMinalCzas", {615, 54, 274, 36}},
      {"speaker", {914, 5, 85, 85}}}},
    {6,
     1024,
     96,
     true,
     true,
     40,
     {{"PDobrze", {615, 49, 180, 17}},
      {"PZle", {819, 49, 180, 17}},
      {"PMinalCzas", {615, 73, 384, 17}},
      {"clock", {890, 5, 39, 39}},
      {"speaker", {686, 5, 39, 39}}}},
    {6,
     1024,
     96,
     false,
     true,
     40,
     {{"PDobrze", {615, 49, 180, 17}},
      {"PZle", {819, 49, 180, 17}},
      {"PMinalCzas", {615, 73, 384, 17}},
      {"clock", {890, 5, 39, 39}}}},
    {6,
     1024,
     96,
     true,
     false,
     40,
     {{"PDobrze", {615, 49, 180, 17}},
      {"PZle", {819, 49, 180, 17}},
      {"PMinalCzas", {615, 73, 384, 17}},
      {"speaker", {686, 5, 39, 39}}}},
    {7,
     1024,
     96,
     true,
     true,
     40,
     {{"PDobrze", {682, 28, 56, 62}},
      {"PZle", {749, 28, 56, 62}},
      {"PMinalCzas", {615, 28, 56, 62}},
      {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {7,
     1024,
     96,
     false,
     true,
     40,
     {{"PDobrze", {716, 28, 84, 62}},
      {"PZle", {817, 28, 84, 62}},
      {"PMinalCzas", {615, 28, 84, 62}},
      {"clock", {926, 5, 85, 85}}}},
    {7,
     1024,
     96,
     true,
     false,
     40,
     {{"PDobrze", {716, 28, 84, 62}},
      {"PZle", {817, 28, 84, 62}},
      {"PMinalCzas", {615, 28, 84, 62}},
      {"speaker", {926, 5, 85, 85}}}},
    {8,
     1024,
     96,
     true,
     true,
     40,
     {{"PDobrze", {682, 28, 56, 62}},
      {"PZle", {749, 28, 56, 62}},
      {"PMinalCzas", {615, 28, 56, 62}},
      {"PNext", {547, 28, 56, 62}},
      {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {8,
     1024,
     96,
     false,
     true,
     40,
     {{"PDobrze", {716, 28, 84, 62}},
      {"PZle", {817, 28, 84, 62}},
      {"PMinalCzas", {615, 28, 84, 62}},
      {"clock", {926, 5, 85, 85}}}},
    {8,
     1024,
     96,
     true,
     false,
     40,
     {{"PDobrze", {716, 28, 84, 62}},
      {"PZle", {817, 28, 84, 62}},
      {"PMinalCzas", {615, 28, 84, 62}},
      {"PNext", {513, 28, 84, 62}},
      {"speaker", {926, 5, 85, 85}}}},
    {9,
     1024,
     96,
     true,
     true,
     40,
     {{"PDalej", {615, 37, 176, 53}},
      {"PNext", {428, 37, 176, 53}},
      {"clock", {926, 5, 85, 85}},
      {"speaker", {816, 5, 85, 85}}}},
    {9, 1024, 96, false, true, 40, {{"PDalej", {615, 37, 286, 53}}, {"clock", {926, 5, 85, 85}}}},
    {9,
     1024,
     96,
     true,
     false,
     40,
     {{"PDalej", {615, 37, 286, 53}},
      {"PNext", {311, 37, 286, 53}},
      {"speaker", {926, 5, 85, 85}}}},
    {11,
     1024,
     96,
     true,
     true,
     40,
     {{"PDobrze", {595, 6, 128, 40}},
      {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}},
      {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {11,
     1024,
     96,
     false,
     true,
     40,
     {{"PDobrze", {595, 6, 128, 40}},
      {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}},
      {"clock", {926, 5, 85, 85}}}},
    {11,
     1024,
     96,
     true,
     false,
     40,
     {{"PDobrze", {595, 6, 128, 40}},
      {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}},
      {"speaker", {926, 5, 85, 85}}}},
    {12,
     1024,
     96,
     true,
     true,
     40,
     {{"PDalej", {439, 6, 146, 84}},
      {"PNext", {282, 6, 146, 84}},
      {"clock", {926, 5, 85, 85}},
      {"speaker", {816, 5, 85, 85}}}},
    {12, 1024, 96, false, true, 40, {{"PDalej", {439, 6, 146, 84}}, {"clock", {926, 5, 85, 85}}}},
    {12,
     1024,
     96,
     true,
     false,
     40,
     {{"PDalej", {439, 6, 146, 84}}, {"PNext", {282, 6, 146, 84}}, {"speaker", {926, 5, 85, 85}}}},
    {13,
     1024,
     96,
     true,
     true,
     40,
     {{"PDobrze", {595, 6, 128, 40}},
      {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}},
      {"PNext", {282, 6, 146, 86}},
      {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {13,
     1024,
     96,
     false,
     true,
     40,
     {{"PDobrze", {595, 6, 128, 40}},
      {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}},
      {"clock", {926, 5, 85, 85}}}},
    {13,
     1024,
     96,
     true,
     false,
     40,
     {{"PDobrze", {595, 6, 128, 40}},
      {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}},
      {"PNext", {282, 6, 146, 86}},
      {"speaker", {926, 5, 85, 85}}}},
    {14,
     1024,
     96,
     true,
     true,
     40,
     {{"PMinalCzas", {282, 6, 146, 84}},
      {"PDalej", {439, 6, 146, 84}},
      {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {14,
     1024,
     96,
     false,
     true,
     40,
     {{"PMinalCzas", {282, 6, 146, 84}},
      {"PDalej", {439, 6, 146, 84}},
      {"clock", {926, 5, 85, 85}}}},
    {14,
     1024,
     96,
     true,
     false,
     40,
     {{"PMinalCzas", {282, 6, 146, 84}},
      {"PDalej", {439, 6, 146, 84}},
      {"speaker", {926, 5, 85, 85}}}},
    {0,
     792,
     64,
     true,
     true,
     40,
     {{"PTak", {476, 3, 74, 25}},
      {"PNie", {561, 3, 74, 25}},
      {"PGotowe", {476, 37, 159, 25}},
      {"clock", {714, 3, 59, 59}},
      {"speaker", {645, 3, 59, 59}}}},
    {1,
     792,
     64,
     true,
     true,
     40,
     {{"PTak", {476, 32, 139, 12}},
      {"PNie", {634, 32, 139, 12}},
      {"PGotowe", {476, 48, 297, 12}},
      {"clock", {690, 3, 26, 26}},
      {"speaker", {532, 3, 26, 26}}}},
    {2,
     792,
     64,
     true,
     true,
     40,
     {{"PDalej", {340, 4, 113, 56}}, {"clock", {725, 3, 57, 57}}, {"speaker", {649, 3, 57, 57}}}},
    {3,
     792,
     64,
     true,
     true,
     40,
     {{"PDalej", {476, 43, 297, 17}}, {"clock", {738, 3, 35, 35}}, {"speaker", {684, 3, 35, 35}}}},
    {4,
     792,
     64,
     true,
     true,
     40,
     {{"PMinalCzas", {476, 19, 74, 41}},
      {"PDalej", {560, 19, 74, 41}},
      {"clock", {725, 3, 57, 57}},
      {"speaker", {658, 3, 57, 57}}}},
    {5,
     792,
     64,
     true,
     true,
     40,
     {{"PDobrze", {476, 3, 67, 24}},
      {"PZle", {554, 3, 67, 24}},
      {"PMinalCzas", {476, 36, 145, 24}},
      {"clock", {716, 3, 57, 57}},
      {"speaker", {640, 3, 57, 57}}}},
    {6,
     792,
     64,
     true,
     true,
     40,
     {{"PDobrze", {476, 32, 139, 12}},
      {"PZle", {634, 32, 139, 12}},
      {"PMinalCzas", {476, 48, 297, 12}},
      {"clock", {690, 3, 26, 26}},
      {"speaker", {532, 3, 26, 26}}}},
    {7,
     792,
     64,
     true,
     true,
     40,
     {{"PDobrze", {534, 19, 48, 41}},
      {"PZle", {592, 19, 48, 41}},
      {"PMinalCzas", {476, 19, 48, 41}},
      {"clock", {725, 3, 57, 57}},
      {"speaker", {658, 3, 57, 57}}}},
    {8,
     792,
     64,
     true,
     true,
     40,
     {{"PDobrze", {534, 19, 48, 41}},
      {"PZle", {592, 19, 48, 41}},
      {"PMinalCzas", {476, 19, 48, 41}},
      {"PNext", {417, 19, 48, 41}},
      {"clock", {725, 3, 57, 57}},
      {"speaker", {658, 3, 57, 57}}}},
    {9,
     792,
     64,
     true,
     true,
     40,
     {{"PDalej", {476, 24, 154, 36}},
      {"PNext", {312, 24, 154, 36}},
      {"clock", {725, 3, 57, 57}},
      {"speaker", {649, 3, 57, 57}}}},
    {10,
     792,
     64,
     true,
     true,
     40,
     {{"PTak", {460, 4, 99, 26}},
      {"PNie", {460, 34, 99, 26}},
      {"PGotowe", {340, 4, 113, 56}},
      {"clock", {714, 3, 59, 59}},
      {"speaker", {645, 3, 59, 59}}}},
    {11,
     792,
     64,
     true,
     true,
     40,
     {{"PDobrze", {460, 4, 99, 26}},
      {"PZle", {460, 34, 99, 26}},
      {"PMinalCzas", {340, 4, 113, 56}},
      {"clock", {725, 3, 57, 57}},
      {"speaker", {658, 3, 57, 57}}}},
    {12,
     792,
     64,
     true,
     true,
     40,
     {{"PDalej", {340, 4, 113, 56}},
      {"PNext", {219, 4, 113, 56}},
      {"clock", {725, 3, 57, 57}},
      {"speaker", {649, 3, 57, 57}}}},
    {13,
     792,
     64,
     true,
     true,
     40,
     {{"PDobrze", {460, 4, 99, 26}},
      {"PZle", {460, 34, 99, 26}},
      {"PMinalCzas", {340, 4, 113, 56}},
      {"PNext", {219, 4, 113, 56}},
      {"clock", {725, 3, 57, 57}},
      {"speaker", {658, 3, 57, 57}}}},
    {14,
     792,
     64,
     true,
     true,
     40,
     {{"PMinalCzas", {219, 4, 113, 56}},
      {"PDalej", {340, 4, 113, 56}},
      {"clock", {725, 3, 57, 57}},
      {"speaker", {658, 3, 57, 57}}}},
    {1,
     1024,
     96,
     false,
     false,
     40,
     {{"PTak", {615, 9, 180, 35}}, {"PNie", {819, 9, 180, 35}}, {"PGotowe", {615, 55, 384, 35}}}},
    {3, 1024, 96, false, false, 40, {{"PDalej", {615, 14, 384, 76}}}},
    {6,
     1024,
     96,
     false,
     false,
     40,
     {{"PDobrze", {615, 9, 180, 35}},
      {"PZle", {819, 9, 180, 35}},
      {"PMinalCzas", {615, 55, 384, 35}}}},
    {0,
     1024,
     96,
     true,
     true,
     5,
     {{"PTak", {922, 5, 15, 38}},
      {"PNie", {940, 5, 15, 38}},
      {"PGotowe", {922, 55, 33, 38}},
      {"clock", {990, 5, 27, 27}},
      {"speaker", {959, 5, 27, 27}}}},
    {7,
     1024,
     96,
     true,
     true,
     5,
     {{"PDobrze", {933, 28, 9, 62}},
      {"PZle", {944, 28, 9, 62}},
      {"PMinalCzas", {922, 28, 9, 62}},
      {"clock", {992, 5, 28, 28}},
      {"speaker", {960, 5, 28, 28}}}},
    {0,
     1024,
     96,
     true,
     true,
     70,
     {{"PTak", {308, 5, 212, 38}},
      {"PNie", {549, 5, 212, 38}},
      {"PGotowe", {308, 55, 453, 38}},
      {"clock", {893, 5, 88, 88}},
      {"speaker", {783, 5, 88, 88}}}},
    {7,
     1024,
     96,
     true,
     true,
     70,
     {{"PDobrze", {471, 28, 135, 62}},
      {"PZle", {634, 28, 135, 62}},
      {"PMinalCzas", {308, 28, 135, 62}},
      {"clock", {917, 5, 85, 85}},
      {"speaker", {810, 5, 85, 85}}}},
};

std::set<std::string> ButtonNames(const ControlPanel& bar) {
    std::set<std::string> names;
    for (int i = 0; i < bar.ControlCount(); ++i)
        if (auto* b = dynamic_cast<ControlButton*>(bar.Controls(i)))
            names.insert(b->Name().Bytes());
    return names;
}

class BarTest : public ControlsTest {
protected:
    BarTest() {
        ArchiveWriter writer;
        writer.Add(AnsiString::FromUtf8("std\\_głośnik.bmp").Bytes(),
                   SolidBitmap(8, 8, QColor(10, 200, 10)), 4);
        writer.Add("std\\clock_0_3C.bmp", SolidBitmap(8, 8, QColor(200, 0, 0)), 4);
        archivePath_ = WriteArchive(writer);
    }
    /// A bar of `width` x `height` at the bottom of the form, as the window sets it up.
    std::unique_ptr<ControlPanel> MakeBar(int width, int height) {
        auto bar = std::make_unique<ControlPanel>(nullptr, AnsiString(archivePath_));
        bar->SetParent(Form());
        bar->SetBounds(0, Form()->ClientHeight() - height, width, height);
        return bar;
    }
    std::string archivePath_;
};

} // namespace

TEST_F(BarTest, ANewBarIsEmptyWithItsOwnOpenArchiveAndItsColours) {
    auto bar = MakeBar(1024, 96);
    EXPECT_EQ(bar->ControlCount(), 0);
    EXPECT_EQ(bar->Archive().Status(), 0);
    EXPECT_EQ(bar->Archive().FileName(), archivePath_);
    EXPECT_EQ(bar->Color(), 0xD3AA85u);
    EXPECT_EQ(bar->BevelWidth(), 1);
    EXPECT_EQ(bar->BevelInner(), bvRaised);
    EXPECT_EQ(bar->BevelOuter(), bvSpace);
    EXPECT_EQ(bar->Margin(), 0.06f);
    EXPECT_TRUE(bar->ShowInfo());
    EXPECT_EQ(bar->InfoMode(), 1);
    EXPECT_FALSE(bar->BoldMessage());
    EXPECT_FALSE(bar->BoldCaptions());
    EXPECT_EQ(bar->Parent(), Form()) << "the owner set it";
}

TEST_F(BarTest, LayoutTenAtTheWorkedExampleSize) {
    const struct {
        bool clock;
        int percent;
        Box clockBox;
    } cases[] = {
        {true, 40, {911, 5, 88, 88}},
        {true, 30, {917, 5, 88, 88}},
        {false, 30, {}},
        {false, 40, {}},
    };
    for (const auto& c : cases) {
        auto bar = MakeBar(1024, 96);
        bar->BuildLayout(10, false, c.clock, c.percent, true, true);
        SCOPED_TRACE(testing::Message() << "clock " << c.clock << ", percent " << c.percent);
        EXPECT_EQ(ButtonNames(*bar), (std::set<std::string>{"PGotowe", "PTak", "PNie"}));
        ASSERT_TRUE(bar->Button(SlotGotowe) && bar->Button(SlotTak) && bar->Button(SlotNie));
        EXPECT_EQ(BoxOf(bar->Button(SlotGotowe)), (Box{439, 6, 146, 86}));
        EXPECT_EQ(BoxOf(bar->Button(SlotTak)), (Box{595, 6, 128, 40}));
        EXPECT_EQ(BoxOf(bar->Button(SlotNie)), (Box{595, 52, 128, 40}));
        EXPECT_EQ(bar->Button(SlotTak)->Caption(), "TAK");
        EXPECT_EQ(bar->Button(SlotGotowe)->Caption(), "GOTOWE");
        EXPECT_EQ(bar->SpeakerImage(), nullptr);
        if (c.clock) {
            ASSERT_NE(bar->GetClock(), nullptr);
            EXPECT_EQ(BoxOf(bar->GetClock()), c.clockBox);
            EXPECT_EQ(bar->GetClock()->Parent(), bar.get());
        } else {
            EXPECT_EQ(bar->GetClock(), nullptr);
        }
        // Three buttons, the information panel and, with the clock, the clock.
        EXPECT_EQ(bar->ControlCount(), 3 + 1 + (c.clock ? 1 : 0));
        EXPECT_NE(bar->InfoFieldsPanel(), nullptr);
    }
}

TEST_F(BarTest, EveryLayoutPlacesItsButtonsClockAndSpeaker) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(testing::Message() << "layout " << c.type << " at " << c.width << " x "
                                        << c.height << ", speaker " << c.speaker << ", clock "
                                        << c.clock << ", percent " << c.percent);
        auto bar = MakeBar(c.width, c.height);
        bar->BuildLayout(c.type, c.speaker, c.clock, c.percent, false, false);
        std::set<std::string> expectedButtons;
        for (const auto& [name, box] : c.items) {
            if (name == "clock") {
                ASSERT_NE(bar->GetClock(), nullptr);
                EXPECT_EQ(BoxOf(bar->GetClock()), box) << name;
            } else if (name == "speaker") {
                ASSERT_NE(bar->SpeakerImage(), nullptr);
                EXPECT_EQ(BoxOf(bar->SpeakerImage()), box) << name;
            } else {
                expectedButtons.insert(name);
                auto* button = dynamic_cast<ControlButton*>(bar->FindChildControl(name.c_str()));
                ASSERT_NE(button, nullptr) << name;
                EXPECT_EQ(BoxOf(button), box) << name;
                // Where only a height bound is given, captions are fitted to their buttons
                // (down to the smallest size, which a sliver of a button cannot take).
                const bool boxGiven = c.type == 2 || c.type >= 10;
                if (!boxGiven && button->Canvas()->Font()->Size() > 1) {
                    EXPECT_LE(button->Canvas()->TextWidth(button->Caption()), button->Width() - 6)
                        << name;
                }
            }
        }
        EXPECT_EQ(ButtonNames(*bar), expectedButtons);
        EXPECT_EQ(bar->GetClock() != nullptr, c.clock);
        EXPECT_EQ(bar->SpeakerImage() != nullptr, c.speaker);
    }
}

TEST_F(BarTest, ButtonsTakeTheirSlotNameCaptionFontsAndGreenFace) {
    const struct {
        int type;
        int slot;
        const char* name;
        const char* caption;
    } cases[] = {
        {5, SlotDobrze, "PDobrze", "DOBRZE"},
        {5, SlotZle, "PZle", "ŹLE"},
        {5, SlotMinalCzas, "PMinalCzas", "MINĄŁ CZAS"},
        {2, SlotDalej, "PDalej", "DALEJ"},
        {0, SlotTak, "PTak", "TAK"},
        {0, SlotNie, "PNie", "NIE"},
        {0, SlotGotowe, "PGotowe", "GOTOWE"},
        {8, SlotNext, "PNext", "NASTĘPNE ZDANIE"},
        {9, SlotNext, "PNext", "NASTĘPNE ZDANIE"},
        {12, SlotNext, "PNext", "NASTĘPNE"},
        {13, SlotNext, "PNext", "NASTĘPNE"},
    };
    for (const auto& c : cases) {
        auto bar = MakeBar(1024, 96);
        bar->BuildLayout(c.type, true, false, 40, false, false);
        ControlButton* button = bar->Button(c.slot);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->Name(), c.name);
        EXPECT_EQ(button->Caption(), AnsiString::FromUtf8(c.caption)) << c.name;
        EXPECT_EQ(button->Owner(), bar.get());
        EXPECT_EQ(button->Parent(), bar.get());
        EXPECT_EQ(button->Font()->Name(), "Arial");
        EXPECT_EQ(button->Canvas()->Font()->Name(), "Arial");
        EXPECT_EQ(button->Color(), 0x00FF00u);
        EXPECT_EQ(button->Font()->Size(), 1) << "only the painting font is fitted";
    }
}

TEST_F(BarTest, LayoutsWithoutTheSpeakerHaveNoNextButton) {
    for (int type : {8, 9, 12, 13}) {
        auto bar = MakeBar(1024, 96);
        bar->BuildLayout(type, false, true, 40, false, false);
        EXPECT_EQ(bar->Button(SlotNext), nullptr) << type;
        EXPECT_EQ(bar->SpeakerImage(), nullptr) << type;
        bar->BuildLayout(type, true, true, 40, false, false);
        EXPECT_NE(bar->Button(SlotNext), nullptr) << type;
        EXPECT_NE(bar->SpeakerImage(), nullptr) << type;
    }
}

TEST_F(BarTest, TheSpeakerPictureComesFromTheBarsArchiveStretched) {
    auto bar = MakeBar(1024, 96);
    bar->BuildLayout(2, true, false, 40, false, false);
    ASSERT_NE(bar->SpeakerImage(), nullptr);
    EXPECT_TRUE(bar->SpeakerImage()->Stretch());
    const TGraphic* graphic = bar->SpeakerImage()->Picture()->Graphic();
    ASSERT_TRUE(graphic && !graphic->Empty());
    EXPECT_EQ(graphic->ToImage().pixelColor(2, 2), QColor(10, 200, 10));
    EXPECT_EQ(bar->SpeakerImage()->Owner(), bar.get());
}

TEST_F(BarTest, AMissingArchiveLeavesSpeakerAndClockEmpty) {
    ControlPanel bar(nullptr, AnsiString(MissingPath()));
    bar.SetParent(Form());
    bar.SetBounds(0, 0, 1024, 96);
    bar.BuildLayout(1, true, true, 40, false, false);
    EXPECT_EQ(bar.Archive().Status(), -1);
    ASSERT_TRUE(bar.SpeakerImage() && bar.GetClock());
    EXPECT_EQ(bar.SpeakerImage()->Picture()->Graphic(), nullptr);
    EXPECT_TRUE(bar.GetClock()->LoadedName(0).IsEmpty());
}

TEST_F(BarTest, PercentBelowTenIsRaisedAndLargerValuesAreKept) {
    auto bar = MakeBar(1024, 96);
    for (const auto& [given, stored] :
         {std::pair{5, 10}, {-3, 10}, {10, 10}, {30, 30}, {150, 150}}) {
        bar->BuildLayout(10, false, true, given, false, false);
        EXPECT_EQ(bar->RightPercent(), stored) << given;
    }
    bar->BuildLayout(10, false, true, 5, false, false);
    // a = 102: the clock sits at trunc(1024 - 0.06 * 102) - s.
    EXPECT_EQ(bar->GetClock()->Left() + bar->GetClock()->Width(), 1017);
}

TEST_F(BarTest, AnUnknownLayoutLeavesTheBarEmpty) {
    for (int type : {15, -1, 100}) {
        auto bar = MakeBar(1024, 96);
        bar->BuildLayout(10, true, true, 40, true, true);
        bar->BuildLayout(type, true, true, 40, false, true);
        EXPECT_EQ(bar->ControlCount(), 0) << type;
        EXPECT_EQ(bar->ComponentCount(), 0) << type;
        EXPECT_EQ(bar->Button(SlotGotowe), nullptr);
        EXPECT_EQ(bar->GetClock(), nullptr);
        EXPECT_EQ(bar->InfoFieldsPanel(), nullptr);
        EXPECT_TRUE(bar->BoldCaptions()) << "the flags are stored all the same";
    }
}

TEST_F(BarTest, BuildingTwiceLeavesOnlyTheSecondLayout) {
    auto bar = MakeBar(1024, 96);
    bar->BuildLayout(10, true, true, 40, true, true);
    bar->ShowFeedback(FeedbackDobrze);
    bar->BuildLayout(2, false, false, 40, false, false);
    EXPECT_EQ(ButtonNames(*bar), std::set<std::string>{"PDalej"});
    EXPECT_EQ(bar->GetClock(), nullptr);
    EXPECT_EQ(bar->SpeakerImage(), nullptr);
    EXPECT_EQ(bar->FeedbackLabel(), nullptr);
    EXPECT_EQ(bar->Button(SlotGotowe), nullptr);
    // The button and the information panel; nothing else is left among the components
    // either (the clock's pieces belonged to the bar too).
    EXPECT_EQ(bar->ControlCount(), 2);
    EXPECT_EQ(bar->ComponentCount(), 2);
    EXPECT_EQ(bar->FindComponent("PGotowe"), nullptr);
}

TEST_F(BarTest, CaptionsGrowTogetherUntilOneNoLongerFitsTheBox) {
    for (bool bold : {false, true}) {
        auto bar = MakeBar(1024, 96);
        bar->BuildLayout(10, false, false, 30, false, bold);
        const int maxWidth = 1024 / 8;
        const int maxHeight = 40;
        bool oneReachedTheBox = false;
        for (int slot : {SlotTak, SlotNie, SlotGotowe}) {
            ControlButton* b = bar->Button(slot);
            TFont* font = b->Canvas()->Font();
            EXPECT_EQ(font->Style().Contains(fsBold), bold);
            EXPECT_EQ(b->Font()->Style().Contains(fsBold), bold);
            const TSize reached = b->Canvas()->TextExtent(b->Caption() + ".");
            if (reached.cx >= maxWidth || reached.cy >= maxHeight) oneReachedTheBox = true;
            // One size smaller, every caption is inside the box.
            const int size = font->Size();
            font->SetSize(size - 1);
            const TSize below = b->Canvas()->TextExtent(b->Caption() + ".");
            font->SetSize(size);
            EXPECT_LT(below.cx, maxWidth) << b->Name().Bytes();
            EXPECT_LT(below.cy, maxHeight) << b->Name().Bytes();
        }
        EXPECT_TRUE(oneReachedTheBox) << "stopped growing too early";
        const int tak = bar->Button(SlotTak)->Canvas()->Font()->Size();
        const int gotowe = bar->Button(SlotGotowe)->Canvas()->Font()->Size();
        EXPECT_LE(std::abs(tak - gotowe), 1) << "sizes grow one point per round";
        EXPECT_GT(gotowe, 5);
    }
}

TEST_F(BarTest, FitCaptionsStopsInTheRoundTheFirstCaptionFails) {
    auto bar = MakeBar(1024, 96);
    bar->BuildLayout(2, false, false, 40, false, false);
    ControlButton a(nullptr), b(nullptr), c(nullptr);
    for (ControlButton* x : {&a, &b, &c})
        x->Canvas()->Font()->SetName("Arial");
    a.SetCaption("A");
    b.SetCaption("A LONG CAPTION");
    c.SetCaption("B");
    bar->FitCaptions(&a, &b, &c, nullptr, 100, 1000);
    const int longSize = b.Canvas()->Font()->Size();
    // The long caption failed; the one before it grew in that round, the one after too.
    EXPECT_EQ(a.Canvas()->Font()->Size(), longSize + 1);
    EXPECT_EQ(c.Canvas()->Font()->Size(), longSize + 1);
    EXPECT_GE(b.Canvas()->TextWidth("A LONG CAPTION."), 100);
    EXPECT_FALSE(a.Canvas()->Font()->Style().Contains(fsBold));
    // A box too small for the smallest caption stops at once.
    bar->FitCaptions(&a, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(a.Canvas()->Font()->Size(), 1);
    EXPECT_EQ(a.Font()->Size(), 1);
    bar->FitCaptions(nullptr, nullptr, nullptr, nullptr, 100, 100);
}

TEST_F(BarTest, PressingAButtonTurnsItYellowAndReleasingWhiteInTheMouseLayouts) {
    const struct {
        int type;
        int slot;
        bool colours;
    } cases[] = {
        {2, SlotDalej, true},  {10, SlotGotowe, true}, {11, SlotZle, true},
        {12, SlotDalej, true}, {13, SlotNext, true},   {14, SlotMinalCzas, true},
        {0, SlotTak, false},   {5, SlotDobrze, false}, {9, SlotDalej, false},
    };
    Form()->Show();
    for (const auto& c : cases) {
        auto bar = MakeBar(1024, 96);
        bar->BuildLayout(c.type, true, false, 40, false, false);
        ControlButton* button = bar->Button(c.slot);
        ASSERT_NE(button, nullptr) << c.type;
        const QPoint centre(button->Width() / 2, button->Height() / 2);
        QTest::mousePress(button, Qt::LeftButton, {}, centre);
        EXPECT_EQ(button->Color(), c.colours ? 0x00FFFFu : 0x00FF00u) << c.type;
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
        EXPECT_EQ(button->Color(), c.colours ? 0xFFFFFFu : 0x00FF00u) << c.type;
    }
    Form()->Hide();
}

TEST_F(BarTest, TheBarGoesWithTheWindowItIsPlacedOnWhateverOwnsIt) {
    // The window hands the bar its own owner (the host's application object).
    TApplication application(nullptr);
    auto* window = new TForm(&application);
    auto* bar = new ControlPanel(&application, AnsiString(archivePath_));
    bar->SetParent(window);
    bar->SetBounds(0, 0, 1024, 96);
    bar->BuildLayout(10, false, true, 40, true, true);
    EXPECT_EQ(application.ComponentCount(), 2);
    delete window;
    EXPECT_EQ(application.ComponentCount(), 0) << "nothing of the bar is left in the owner";
}

TEST_F(BarTest, BarsLeftAliveCanAllBeFreedBeforeTheirCodeGoes) {
    TApplication application(nullptr);
    auto* window = new TForm(&application);
    const int before = ControlPanel::LiveCount();
    for (int i = 0; i < 2; ++i) {
        // A window shown twice makes a second bar under the same owner.
        auto* bar = new ControlPanel(&application, AnsiString(archivePath_));
        bar->SetParent(window);
        bar->SetBounds(0, 0, 1024, 96);
        bar->BuildLayout(10, false, true, 40, true, true);
    }
    EXPECT_EQ(ControlPanel::LiveCount(), before + 2);
    ControlPanel::FreeAll();
    EXPECT_EQ(ControlPanel::LiveCount(), 0);
    EXPECT_EQ(application.ComponentCount(), 1) << "only the window is left";
    EXPECT_EQ(window->ControlCount(), 0);
    delete window;
}
