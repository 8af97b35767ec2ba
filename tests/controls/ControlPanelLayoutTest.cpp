// SPDX-License-Identifier: GPL-3.0-or-later
#include "BarFixture.h"
#include "controls/CClock.h"
#include "platform/ui/TImage.h"

#include <map>
#include <set>

namespace {

// Compares the position and size of buttons, clock and speaker with boxes worked out beforehand,
// for layouts 0 to 14. A table row names a layout, a bar size, the options and the expected boxes;
// the main test builds a fresh bar from the row, finds each item by name and compares its Box.
// Buttons that should not exist are caught by comparing sets of names. Layout 10 also has a test
// of its own with the captions and child count, and two further tests cover the extra button that
// comes with the speaker and the lower limit of the percentage.
struct Box {
    int left, top, width, height;
    // Compares all four numbers, so a box that is off by one pixel fails.
    friend bool operator==(const Box&, const Box&) = default;
    // As a friend this is found through the type of its argument, so a failed EXPECT_EQ prints the
    // boxes as readable numbers instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const Box& b) {
        return os << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
    }
};

// The braces fill Box by position; the order here has to stay that of its fields.
Box BoxOf(const TControl* c) {
    return {c->Left(), c->Top(), c->Width(), c->Height()};
}

// The table fills this by position, so reordering fields would shift the rows. Swapping width and
// height, or speaker and clock, would even compile and quietly test something else.
struct LayoutCase {
    // Layouts 2 and 10 to 14 centre a large button on the bar: a width of 146 at 1024 gives (1024
    // - 146) / 2 = 439. The others start a button at the left edge of the right-hand area, 615 for
    // 40 percent.
    int type;
    int width;
    // The top margin is 0.06 of the height. For the clock it is cut down to whole pixels: 5.76
    // gives 5 at 96, 3.84 gives 3 at 64 and 4.2 gives 4 at 70.
    int height;
    // The speaker costs the buttons room in several layouts. In layout 0 with a clock, PTak is 85
    // wide beside a speaker and 132 without one.
    bool speaker;
    // In the rows without a clock the speaker moves into the clock's place, as in layout 0 where
    // its left goes from 810 to 911. Layouts 1 and 6 are the exception and keep it at 686.
    bool clock;
    // The share of the bar's width given to the right-hand area, rounded down: 40 percent of 1024
    // is 409, so the area starts at 1024 - 409 = 615. The rows with 5 are treated as 10, which
    // gives 102 and a start at 922.
    int percent;
    // Lists everything the bar should hold apart from the information panel. A button left out
    // here must be missing from the bar, as PNext is in layout 8 without a speaker.
    std::map<std::string, Box> items; // button names, "clock", "speaker"
};

// Worked out from the layout rules (margin 0.06 as a 32-bit float).
// clang-format off
const LayoutCase kLayouts[] = {
    {0, 1024, 96, true, true, 40,
     {{"PTak", {615, 5, 85, 38}}, {"PNie", {712, 5, 85, 38}}, {"PGotowe", {615, 55, 182, 38}},
      {"clock", {911, 5, 88, 88}}, {"speaker", {810, 5, 88, 88}}}},
    {0, 1024, 96, false, true, 40,
     {{"PTak", {615, 5, 132, 38}}, {"PNie", {766, 5, 132, 38}}, {"PGotowe", {615, 55, 283, 38}},
      {"clock", {911, 5, 88, 88}}}},
    {0, 1024, 96, true, false, 40,
     {{"PTak", {615, 5, 132, 38}}, {"PNie", {766, 5, 132, 38}}, {"PGotowe", {615, 55, 283, 38}},
      {"speaker", {911, 5, 88, 88}}}},
    {1, 1024, 96, true, true, 40,
     {{"PTak", {615, 49, 180, 17}}, {"PNie", {819, 49, 180, 17}}, {"PGotowe", {615, 73, 384, 17}},
      {"clock", {890, 5, 39, 39}}, {"speaker", {686, 5, 39, 39}}}},
    {1, 1024, 96, false, true, 40,
     {{"PTak", {615, 49, 180, 17}}, {"PNie", {819, 49, 180, 17}}, {"PGotowe", {615, 73, 384, 17}},
      {"clock", {890, 5, 39, 39}}}},
    {1, 1024, 96, true, false, 40,
     {{"PTak", {615, 49, 180, 17}}, {"PNie", {819, 49, 180, 17}}, {"PGotowe", {615, 73, 384, 17}},
      {"speaker", {686, 5, 39, 39}}}},
    {2, 1024, 96, true, true, 40,
     {{"PDalej", {439, 6, 146, 84}}, {"clock", {926, 5, 85, 85}}, {"speaker", {816, 5, 85, 85}}}},
    {2, 1024, 96, false, true, 40,
     {{"PDalej", {439, 6, 146, 84}}, {"clock", {926, 5, 85, 85}}}},
    {2, 1024, 96, true, false, 40,
     {{"PDalej", {439, 6, 146, 84}}, {"speaker", {926, 5, 85, 85}}}},
    {3, 1024, 96, true, true, 40,
     {{"PDalej", {615, 64, 384, 26}}, {"clock", {947, 5, 52, 52}}, {"speaker", {870, 5, 52, 52}}}},
    {3, 1024, 96, false, true, 40,
     {{"PDalej", {615, 64, 384, 26}}, {"clock", {947, 5, 52, 52}}}},
    {3, 1024, 96, true, false, 40,
     {{"PDalej", {615, 64, 384, 26}}, {"speaker", {947, 5, 52, 52}}}},
    {4, 1024, 96, true, true, 40,
     {{"PMinalCzas", {615, 28, 86, 62}}, {"PDalej", {712, 28, 86, 62}}, {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {4, 1024, 96, false, true, 40,
     {{"PMinalCzas", {615, 28, 128, 62}}, {"PDalej", {760, 28, 128, 62}},
      {"clock", {926, 5, 85, 85}}}},
    {4, 1024, 96, true, false, 40,
     {{"PMinalCzas", {615, 28, 128, 62}}, {"PDalej", {760, 28, 128, 62}},
      {"speaker", {926, 5, 85, 85}}}},
    {5, 1024, 96, true, true, 40,
     {{"PDobrze", {615, 5, 77, 36}}, {"PZle", {702, 5, 77, 36}}, {"PMinalCzas", {615, 54, 164, 36}},
      {"clock", {914, 5, 85, 85}}, {"speaker", {804, 5, 85, 85}}}},
    {5, 1024, 96, false, true, 40,
     {{"PDobrze", {615, 5, 128, 36}}, {"PZle", {761, 5, 128, 36}},
      {"PMinalCzas", {615, 54, 274, 36}}, {"clock", {914, 5, 85, 85}}}},
    {5, 1024, 96, true, false, 40,
     {{"PDobrze", {615, 5, 128, 36}}, {"PZle", {761, 5, 128, 36}},
      {"PMinalCzas", {615, 54, 274, 36}}, {"speaker", {914, 5, 85, 85}}}},
    {6, 1024, 96, true, true, 40,
     {{"PDobrze", {615, 49, 180, 17}}, {"PZle", {819, 49, 180, 17}},
      {"PMinalCzas", {615, 73, 384, 17}}, {"clock", {890, 5, 39, 39}},
      {"speaker", {686, 5, 39, 39}}}},
    {6, 1024, 96, false, true, 40,
     {{"PDobrze", {615, 49, 180, 17}}, {"PZle", {819, 49, 180, 17}},
      {"PMinalCzas", {615, 73, 384, 17}}, {"clock", {890, 5, 39, 39}}}},
    {6, 1024, 96, true, false, 40,
     {{"PDobrze", {615, 49, 180, 17}}, {"PZle", {819, 49, 180, 17}},
      {"PMinalCzas", {615, 73, 384, 17}}, {"speaker", {686, 5, 39, 39}}}},
    {7, 1024, 96, true, true, 40,
     {{"PDobrze", {682, 28, 56, 62}}, {"PZle", {749, 28, 56, 62}},
      {"PMinalCzas", {615, 28, 56, 62}}, {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {7, 1024, 96, false, true, 40,
     {{"PDobrze", {716, 28, 84, 62}}, {"PZle", {817, 28, 84, 62}},
      {"PMinalCzas", {615, 28, 84, 62}}, {"clock", {926, 5, 85, 85}}}},
    {7, 1024, 96, true, false, 40,
     {{"PDobrze", {716, 28, 84, 62}}, {"PZle", {817, 28, 84, 62}},
      {"PMinalCzas", {615, 28, 84, 62}}, {"speaker", {926, 5, 85, 85}}}},
    {8, 1024, 96, true, true, 40,
     {{"PDobrze", {682, 28, 56, 62}}, {"PZle", {749, 28, 56, 62}},
      {"PMinalCzas", {615, 28, 56, 62}}, {"PNext", {547, 28, 56, 62}}, {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {8, 1024, 96, false, true, 40,
     {{"PDobrze", {716, 28, 84, 62}}, {"PZle", {817, 28, 84, 62}},
      {"PMinalCzas", {615, 28, 84, 62}}, {"clock", {926, 5, 85, 85}}}},
    {8, 1024, 96, true, false, 40,
     {{"PDobrze", {716, 28, 84, 62}}, {"PZle", {817, 28, 84, 62}},
      {"PMinalCzas", {615, 28, 84, 62}}, {"PNext", {513, 28, 84, 62}},
      {"speaker", {926, 5, 85, 85}}}},
    {9, 1024, 96, true, true, 40,
     {{"PDalej", {615, 37, 176, 53}}, {"PNext", {428, 37, 176, 53}}, {"clock", {926, 5, 85, 85}},
      {"speaker", {816, 5, 85, 85}}}},
    {9, 1024, 96, false, true, 40,
     {{"PDalej", {615, 37, 286, 53}}, {"clock", {926, 5, 85, 85}}}},
    {9, 1024, 96, true, false, 40,
     {{"PDalej", {615, 37, 286, 53}}, {"PNext", {311, 37, 286, 53}},
      {"speaker", {926, 5, 85, 85}}}},
    {11, 1024, 96, true, true, 40,
     {{"PDobrze", {595, 6, 128, 40}}, {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}}, {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {11, 1024, 96, false, true, 40,
     {{"PDobrze", {595, 6, 128, 40}}, {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}}, {"clock", {926, 5, 85, 85}}}},
    {11, 1024, 96, true, false, 40,
     {{"PDobrze", {595, 6, 128, 40}}, {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}}, {"speaker", {926, 5, 85, 85}}}},
    {12, 1024, 96, true, true, 40,
     {{"PDalej", {439, 6, 146, 84}}, {"PNext", {282, 6, 146, 84}}, {"clock", {926, 5, 85, 85}},
      {"speaker", {816, 5, 85, 85}}}},
    {12, 1024, 96, false, true, 40,
     {{"PDalej", {439, 6, 146, 84}}, {"clock", {926, 5, 85, 85}}}},
    {12, 1024, 96, true, false, 40,
     {{"PDalej", {439, 6, 146, 84}}, {"PNext", {282, 6, 146, 84}}, {"speaker", {926, 5, 85, 85}}}},
    {13, 1024, 96, true, true, 40,
     {{"PDobrze", {595, 6, 128, 40}}, {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}}, {"PNext", {282, 6, 146, 86}}, {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {13, 1024, 96, false, true, 40,
     {{"PDobrze", {595, 6, 128, 40}}, {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}}, {"clock", {926, 5, 85, 85}}}},
    {13, 1024, 96, true, false, 40,
     {{"PDobrze", {595, 6, 128, 40}}, {"PZle", {595, 52, 128, 40}},
      {"PMinalCzas", {439, 6, 146, 86}}, {"PNext", {282, 6, 146, 86}},
      {"speaker", {926, 5, 85, 85}}}},
    {14, 1024, 96, true, true, 40,
     {{"PMinalCzas", {282, 6, 146, 84}}, {"PDalej", {439, 6, 146, 84}}, {"clock", {926, 5, 85, 85}},
      {"speaker", {828, 5, 85, 85}}}},
    {14, 1024, 96, false, true, 40,
     {{"PMinalCzas", {282, 6, 146, 84}}, {"PDalej", {439, 6, 146, 84}},
      {"clock", {926, 5, 85, 85}}}},
    {14, 1024, 96, true, false, 40,
     {{"PMinalCzas", {282, 6, 146, 84}}, {"PDalej", {439, 6, 146, 84}},
      {"speaker", {926, 5, 85, 85}}}},
    {0, 792, 64, true, true, 40,
     {{"PTak", {476, 3, 74, 25}}, {"PNie", {561, 3, 74, 25}}, {"PGotowe", {476, 37, 159, 25}},
      {"clock", {714, 3, 59, 59}}, {"speaker", {645, 3, 59, 59}}}},
    {1, 792, 64, true, true, 40,
     {{"PTak", {476, 32, 139, 12}}, {"PNie", {634, 32, 139, 12}}, {"PGotowe", {476, 48, 297, 12}},
      {"clock", {690, 3, 26, 26}}, {"speaker", {532, 3, 26, 26}}}},
    {2, 792, 64, true, true, 40,
     {{"PDalej", {340, 4, 113, 56}}, {"clock", {725, 3, 57, 57}}, {"speaker", {649, 3, 57, 57}}}},
    {3, 792, 64, true, true, 40,
     {{"PDalej", {476, 43, 297, 17}}, {"clock", {738, 3, 35, 35}}, {"speaker", {684, 3, 35, 35}}}},
    {4, 792, 64, true, true, 40,
     {{"PMinalCzas", {476, 19, 74, 41}}, {"PDalej", {560, 19, 74, 41}}, {"clock", {725, 3, 57, 57}},
      {"speaker", {658, 3, 57, 57}}}},
    {5, 792, 64, true, true, 40,
     {{"PDobrze", {476, 3, 67, 24}}, {"PZle", {554, 3, 67, 24}}, {"PMinalCzas", {476, 36, 145, 24}},
      {"clock", {716, 3, 57, 57}}, {"speaker", {640, 3, 57, 57}}}},
    {6, 792, 64, true, true, 40,
     {{"PDobrze", {476, 32, 139, 12}}, {"PZle", {634, 32, 139, 12}},
      {"PMinalCzas", {476, 48, 297, 12}}, {"clock", {690, 3, 26, 26}},
      {"speaker", {532, 3, 26, 26}}}},
    {7, 792, 64, true, true, 40,
     {{"PDobrze", {534, 19, 48, 41}}, {"PZle", {592, 19, 48, 41}},
      {"PMinalCzas", {476, 19, 48, 41}}, {"clock", {725, 3, 57, 57}},
      {"speaker", {658, 3, 57, 57}}}},
    {8, 792, 64, true, true, 40,
     {{"PDobrze", {534, 19, 48, 41}}, {"PZle", {592, 19, 48, 41}},
      {"PMinalCzas", {476, 19, 48, 41}}, {"PNext", {417, 19, 48, 41}}, {"clock", {725, 3, 57, 57}},
      {"speaker", {658, 3, 57, 57}}}},
    {9, 792, 64, true, true, 40,
     {{"PDalej", {476, 24, 154, 36}}, {"PNext", {312, 24, 154, 36}}, {"clock", {725, 3, 57, 57}},
      {"speaker", {649, 3, 57, 57}}}},
    {10, 792, 64, true, true, 40,
     {{"PTak", {460, 4, 99, 26}}, {"PNie", {460, 34, 99, 26}}, {"PGotowe", {340, 4, 113, 56}},
      {"clock", {714, 3, 59, 59}}, {"speaker", {645, 3, 59, 59}}}},
    {11, 792, 64, true, true, 40,
     {{"PDobrze", {460, 4, 99, 26}}, {"PZle", {460, 34, 99, 26}}, {"PMinalCzas", {340, 4, 113, 56}},
      {"clock", {725, 3, 57, 57}}, {"speaker", {658, 3, 57, 57}}}},
    {12, 792, 64, true, true, 40,
     {{"PDalej", {340, 4, 113, 56}}, {"PNext", {219, 4, 113, 56}}, {"clock", {725, 3, 57, 57}},
      {"speaker", {649, 3, 57, 57}}}},
    {13, 792, 64, true, true, 40,
     {{"PDobrze", {460, 4, 99, 26}}, {"PZle", {460, 34, 99, 26}}, {"PMinalCzas", {340, 4, 113, 56}},
      {"PNext", {219, 4, 113, 56}}, {"clock", {725, 3, 57, 57}}, {"speaker", {658, 3, 57, 57}}}},
    {14, 792, 64, true, true, 40,
     {{"PMinalCzas", {219, 4, 113, 56}}, {"PDalej", {340, 4, 113, 56}}, {"clock", {725, 3, 57, 57}},
      {"speaker", {658, 3, 57, 57}}}},
    {1, 1024, 96, false, false, 40,
     {{"PTak", {615, 9, 180, 35}}, {"PNie", {819, 9, 180, 35}}, {"PGotowe", {615, 55, 384, 35}}}},
    {3, 1024, 96, false, false, 40,
     {{"PDalej", {615, 14, 384, 76}}}},
    {6, 1024, 96, false, false, 40,
     {{"PDobrze", {615, 9, 180, 35}}, {"PZle", {819, 9, 180, 35}},
      {"PMinalCzas", {615, 55, 384, 35}}}},
    {0, 1024, 96, true, true, 5,
     {{"PTak", {922, 5, 15, 38}}, {"PNie", {940, 5, 15, 38}}, {"PGotowe", {922, 55, 33, 38}},
      {"clock", {990, 5, 27, 27}}, {"speaker", {959, 5, 27, 27}}}},
    {7, 1024, 96, true, true, 5,
     {{"PDobrze", {933, 28, 9, 62}}, {"PZle", {944, 28, 9, 62}}, {"PMinalCzas", {922, 28, 9, 62}},
      {"clock", {992, 5, 28, 28}}, {"speaker", {960, 5, 28, 28}}}},
    {0, 1024, 96, true, true, 70,
     {{"PTak", {308, 5, 212, 38}}, {"PNie", {549, 5, 212, 38}}, {"PGotowe", {308, 55, 453, 38}},
      {"clock", {893, 5, 88, 88}}, {"speaker", {783, 5, 88, 88}}}},
    {7, 1024, 96, true, true, 70,
     {{"PDobrze", {471, 28, 135, 62}}, {"PZle", {634, 28, 135, 62}},
      {"PMinalCzas", {308, 28, 135, 62}}, {"clock", {917, 5, 85, 85}},
      {"speaker", {810, 5, 85, 85}}}},
    // Odd area heights (63, 61): layout 0 halves them as reals, layout 5 in integers.
    {0, 1024, 70, true, true, 40,
     {{"PTak", {615, 4, 109, 27}}, {"PNie", {738, 4, 109, 27}}, {"PGotowe", {615, 40, 232, 27}},
      {"clock", {936, 4, 63, 63}}, {"speaker", {860, 4, 63, 63}}}},
    {5, 1024, 70, true, true, 40,
     {{"PDobrze", {615, 4, 99, 25}}, {"PZle", {728, 4, 99, 25}}, {"PMinalCzas", {615, 40, 212, 25}},
      {"clock", {938, 4, 61, 61}}, {"speaker", {852, 4, 61, 61}}}},
};
// clang-format on

} // namespace

TEST_F(BarTest, LayoutTenAtTheWorkedExampleSize) {
    // Clock and percentage vary while the expected button boxes stay the same: in this layout the
    // buttons hang on the middle of the bar, and only the clock follows the percentage. The empty
    // boxes of the rows without a clock are not read.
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
        // A set ignores the order in which the buttons were created, and an extra button fails as
        // surely as a missing one.
        EXPECT_EQ(ButtonNames(*bar), (std::set<std::string>{"PGotowe", "PTak", "PNie"}));
        const bool buttons =
            bar->Button(SlotGotowe) && bar->Button(SlotTak) && bar->Button(SlotNie);
        EXPECT_TRUE(buttons);
        // The checks below dereference all three buttons. Skipping the row rather than leaving the
        // test lets the other combinations still run.
        if (!buttons) continue;
        // Centred: 439 + 146 / 2 = 512, half of 1024.
        EXPECT_EQ(BoxOf(bar->Button(SlotGotowe)), (Box{439, 6, 146, 86}));
        EXPECT_EQ(BoxOf(bar->Button(SlotTak)), (Box{595, 6, 128, 40}));
        // The two small buttons share the height of the large one: 40 + 6 + 40 = 86, so both
        // columns end at 92.
        EXPECT_EQ(BoxOf(bar->Button(SlotNie)), (Box{595, 52, 128, 40}));
        EXPECT_EQ(bar->Button(SlotTak)->Caption(), "TAK");
        EXPECT_EQ(bar->Button(SlotGotowe)->Caption(), "GOTOWE");
        EXPECT_EQ(bar->SpeakerImage(), nullptr);
        if (c.clock) {
            EXPECT_NE(bar->GetClock(), nullptr);
            if (bar->GetClock() != nullptr) {
                // The right edge is trunc(1024 - 0.06 * a), with a the width of the right-hand
                // area. For 40 percent a is 409 and the edge 999, so the left is 999 - 88 = 911;
                // for 30 percent a is 307, the edge 1005 and the left 917.
                EXPECT_EQ(BoxOf(bar->GetClock()), c.clockBox);
                EXPECT_EQ(bar->GetClock()->Parent(), bar.get());
            }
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
        // Each row gets a new bar, so no control from the row before can satisfy a lookup.
        auto bar = MakeBar(c.width, c.height);
        bar->BuildLayout(c.type, c.speaker, c.clock, c.percent, false, false);
        // Gathers the names that are neither clock nor speaker, to be compared with the bar's real
        // buttons after the loop.
        std::set<std::string> expectedButtons;
        for (const auto& [name, box] : c.items) {
            if (name == "clock") {
                EXPECT_NE(bar->GetClock(), nullptr);
                // Leaves this item only; the rest of the row is still checked.
                if (bar->GetClock() == nullptr) continue;
                EXPECT_EQ(BoxOf(bar->GetClock()), box) << name;
            } else if (name == "speaker") {
                EXPECT_NE(bar->SpeakerImage(), nullptr);
                if (bar->SpeakerImage() == nullptr) continue;
                EXPECT_EQ(BoxOf(bar->SpeakerImage()), box) << name;
            } else {
                // Recorded before the lookup, so a missing button also shows in the comparison of
                // the two sets.
                expectedButtons.insert(name);
                // The cast gives null both when no child has the name and when the child is not a
                // ControlButton, so one check covers the two.
                auto* button = dynamic_cast<ControlButton*>(bar->FindChildControl(name.c_str()));
                EXPECT_NE(button, nullptr) << name;
                if (button == nullptr) continue;
                EXPECT_EQ(BoxOf(button), box) << name;
                // Where only a height bound is given, captions are fitted to their buttons
                // (down to the smallest size, which a sliver of a button cannot take).
                const bool boxGiven = c.type == 2 || c.type >= 10;
                // The canvas font is the one measured, so its size decides. At size 1 the fitting
                // has reached its floor and the text may still be too wide, so the bound is not
                // asked for.
                if (!boxGiven && button->Canvas()->Font()->Size() > 1) {
                    // Six pixels of the width stay free of text: PTak in layout 0, 85 wide, may
                    // carry a caption of at most 79.
                    EXPECT_LE(button->Canvas()->TextWidth(button->Caption()), button->Width() - 6)
                        << name;
                }
            }
        }
        // The loop above proves that the listed buttons exist; this proves that there are no
        // others.
        EXPECT_EQ(ButtonNames(*bar), expectedButtons);
        // Catches a clock that appears unasked, which the loop cannot see because such a row has
        // no clock entry. The next line does the same for the speaker.
        EXPECT_EQ(bar->GetClock() != nullptr, c.clock);
        EXPECT_EQ(bar->SpeakerImage() != nullptr, c.speaker);
    }
}

TEST_F(BarTest, LayoutsWithoutTheSpeakerHaveNoNextButton) {
    // These are the four layouts whose rows list PNext, and they list it only where the speaker is
    // present.
    for (int type : {8, 9, 12, 13}) {
        auto bar = MakeBar(1024, 96);
        bar->BuildLayout(type, false, true, 40, false, false);
        EXPECT_EQ(bar->Button(SlotNext), nullptr) << type;
        EXPECT_EQ(bar->SpeakerImage(), nullptr) << type;
        // The same bar is laid out a second time, so this also shows that a new layout can add
        // what the previous one left out.
        bar->BuildLayout(type, true, true, 40, false, false);
        EXPECT_NE(bar->Button(SlotNext), nullptr) << type;
        EXPECT_NE(bar->SpeakerImage(), nullptr) << type;
    }
}

TEST_F(BarTest, PercentBelowTenIsRaisedAndLargerValuesAreKept) {
    auto bar = MakeBar(1024, 96);
    // Only the first pair needs its type spelled out: it fixes the element type of the list, and
    // the bare braces after it are converted to that. The values cover below, negative, exactly at
    // and above the limit; 150 shows that there is no upper cap.
    for (const auto& [given, stored] :
         {std::pair{5, 10}, {-3, 10}, {10, 10}, {30, 30}, {150, 150}}) {
        bar->BuildLayout(10, false, true, given, false, false);
        EXPECT_EQ(bar->RightPercent(), stored) << given;
    }
    // If 5 were used as given, a would be 51 and the right edge trunc(1024 - 3.06) = 1020. Adding
    // left and width cancels the clock's own size, so the check rests on the percentage alone.
    bar->BuildLayout(10, false, true, 5, false, false);
    // a = 102: the clock sits at trunc(1024 - 0.06 * 102) - s.
    EXPECT_EQ(bar->GetClock()->Left() + bar->GetClock()->Width(), 1017);
}
