// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Tivornclasses.h"

#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace {

// Pins down how items, levels and the list of levels behave at their edges, above all for bad
// indices. A level keeps its items beside a separate record of used indices, and the list forwards
// to the level at a given position. A bad index is answered with a fallback value, and asking an
// empty level or list for its content also shows an error message, which the scoped answerer
// catches and counts. Items built here carry their index in each text, so a wrong one is easy to
// tell.
CPoziom LevelOf(int number, int items) {
    CPoziom level(number);
    for (int i = 0; i < items; ++i)
        level.pairs.emplace_back("f" + std::to_string(i), "s" + std::to_string(i),
                                 "t" + std::to_string(i));
    return level;
}

TEST(CPara, HoldsThreeTextsInOrderAndCopiesDeeply) {
    CPara a("kot", "mruczy", "kot2");
    CPara b = a;
    b.first = "pies";
    EXPECT_EQ(a.first, AnsiString("kot"));
    EXPECT_EQ(a.second, AnsiString("mruczy"));
    EXPECT_EQ(a.third, AnsiString("kot2"));
    EXPECT_TRUE(CPara().first.IsEmpty() && CPara().second.IsEmpty() && CPara().third.IsEmpty());
}

TEST(CPoziom, OutOfRangePairIndexGivesTheFirstItem) {
    ScopedDialogAnswerer dialogs;
    const CPoziom level = LevelOf(0, 3);
    // Falling back to item 0 is silent as long as the level has items; only an empty level raises
    // the message.
    for (int index : {-1, 3, 100})
        EXPECT_EQ(level.GetPair(index), level.pairs[0]) << index;
    EXPECT_EQ(level.GetPair(2), level.pairs[2]);
    EXPECT_EQ(dialogs.Count(), 0);
}

TEST(CPoziom, EmptyLevelShowsErrorOncePerCall) {
    ScopedDialogAnswerer dialogs;
    const CPoziom level(4);
    EXPECT_EQ(level.GetPair(0), CPara());
    EXPECT_EQ(dialogs.Count(), 1);
    // The message is not limited to the first time: a second call on the same empty level shows it
    // again.
    EXPECT_EQ(level.GetPair(-1), CPara());
    ASSERT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Texts()[0], AnsiString("Error!"));
    EXPECT_EQ(dialogs.Requests()[1].kind, DialogRequest::Message);
}

TEST(CPoziom, UsedMarksAreUncheckedAndMayRepeat) {
    CPoziom level = LevelOf(0, 4);
    EXPECT_EQ(level.UnusedCount(), 4);
    level.MarkUsed(2);
    // Marks are simply collected, so marking item 2 twice counts twice: 4 items less 2 marks
    // leaves 2, although three items are in fact untouched.
    level.MarkUsed(2);
    EXPECT_EQ(level.UnusedCount(), 2);
    EXPECT_TRUE(level.IsUsed(2));
    EXPECT_FALSE(level.IsUsed(1));
    for (int i : {7, 8, 9})
        level.MarkUsed(i); // beyond the items: still recorded
    // Five marks against four items give 4 - 5 = -1, so callers cannot rely on the count stopping
    // at zero.
    EXPECT_EQ(level.UnusedCount(), -1);
    level.ClearUsed();
    EXPECT_EQ(level.UnusedCount(), 4);
    EXPECT_FALSE(level.IsUsed(2));
}

TEST(CVektorPoziomow, AddLevelComparesNumbersWithPositions) {
    CVektorPoziomow levels;
    EXPECT_TRUE(levels.AddLevel(CPoziom(0)));
    // A level is refused when its number is already a position in the list, here 0 with one level
    // stored.
    EXPECT_FALSE(levels.AddLevel(CPoziom(0)));
    EXPECT_TRUE(levels.AddLevel(CPoziom(1)));
    EXPECT_TRUE(levels.AddLevel(CPoziom(5))); // appended at position 2
    EXPECT_EQ(levels.Count(), 3);
    EXPECT_EQ(levels.GetLevel(2).number, 5);
    // 2 is a position now, although no level carries that number
    EXPECT_FALSE(levels.AddLevel(CPoziom(2)));
    // A negative number can never equal a position, so it is accepted.
    EXPECT_TRUE(levels.AddLevel(CPoziom(-1)));
    // FindNumber compares the stored numbers, unlike AddLevel: 5 is found at position 2, while 2
    // itself is carried by no level.
    EXPECT_EQ(levels.FindNumber(5), 2);
    EXPECT_EQ(levels.FindNumber(2), -1);
}

TEST(CVektorPoziomow, AddPairOnlyToExistingPositions) {
    CVektorPoziomow levels;
    levels.AddLevel(CPoziom(0));
    levels.AddLevel(CPoziom(1));
    EXPECT_TRUE(levels.AddPair(1, CPara("a", "b", "c")));
    // The position must exist already; the item is dropped and no level is made for it.
    EXPECT_FALSE(levels.AddPair(2, CPara("lost", "", "")));
    EXPECT_FALSE(levels.AddPair(-1, CPara("lost", "", "")));
    EXPECT_EQ(levels.PairCount(0), 0);
    EXPECT_EQ(levels.PairCount(1), 1);
    EXPECT_EQ(levels.GetPair(0, 1), CPara("a", "b", "c"));
}

TEST(CVektorPoziomow, GetLevelCopiesAndFallsBackToTheFirst) {
    ScopedDialogAnswerer dialogs;
    CVektorPoziomow levels;
    // An empty list has no first level to fall back on, so a default level numbered 0 comes back
    // along with the message.
    EXPECT_EQ(levels.GetLevel(0).number, 0);
    EXPECT_EQ(dialogs.Texts(), std::vector<AnsiString>{"Error!"});

    levels.AddLevel(CPoziom(0));
    levels.AddLevel(CPoziom(1));
    levels.AddPair(1, CPara("a", "", ""));
    EXPECT_EQ(levels.GetLevel(1).PairCount(), 1);
    // With levels present, a bad position quietly gives the first one. A caller can't tell this
    // from a real request for level 0.
    EXPECT_EQ(levels.GetLevel(7).number, 0);
    EXPECT_EQ(levels.GetLevel(-1).number, 0);
    CPoziom copy = levels.GetLevel(1);
    // Marking the copy leaves the list untouched; lasting marks must go through the list's own
    // MarkUsed.
    copy.MarkUsed(0);
    EXPECT_FALSE(levels.IsUsed(0, 1));
    // The single message is the one from the empty list at the start.
    EXPECT_EQ(dialogs.Count(), 1);
}

TEST(CVektorPoziomow, LevelOperationsTakeTheirIndicesInTheDocumentedOrder) {
    ScopedDialogAnswerer dialogs;
    CVektorPoziomow levels;
    levels.AddLevel(CPoziom(0));
    levels.AddLevel(CPoziom(1));
    for (int i = 0; i < 3; ++i)
        levels.AddPair(1, CPara("w" + std::to_string(i), "", ""));

    EXPECT_EQ(levels.GetPair(2, 1).first, AnsiString("w2")); // pair, then level
    levels.MarkUsed(1, 2);                                   // level, then pair
    EXPECT_TRUE(levels.IsUsed(2, 1));                        // pair, then level
    // Tells the two orders apart: read as level 1, pair 2 this would be true, but it asks for pair
    // 1 of level 2, which does not exist.
    EXPECT_FALSE(levels.IsUsed(1, 2));
    EXPECT_EQ(levels.UnusedCount(1), 2);
    EXPECT_EQ(levels.UnusedCount(0), 0);
    levels.ClearUsed(1);
    EXPECT_EQ(levels.UnusedCount(1), 3);

    // Empty level 0 still goes through the level's own GetPair.
    EXPECT_EQ(levels.GetPair(0, 0), CPara());
    // The level position is valid here, so the empty level itself raises the message. A position
    // outside the list would stay quiet.
    EXPECT_EQ(dialogs.Count(), 1);
}

TEST(CVektorPoziomow, LevelIndexOutsideTheListIsQuiet) {
    ScopedDialogAnswerer dialogs;
    CVektorPoziomow levels;
    levels.AddLevel(CPoziom(0));
    levels.AddPair(0, CPara("a", "", ""));
    for (int index : {-1, 1, 22}) {
        // Unlike GetLevel, these calls do not fall back to the first level: a bad position gives
        // an empty item, zero or false.
        EXPECT_EQ(levels.GetPair(0, index), CPara()) << index;
        EXPECT_EQ(levels.PairCount(index), 0);
        EXPECT_EQ(levels.UnusedCount(index), 0);
        EXPECT_FALSE(levels.IsUsed(0, index));
        levels.MarkUsed(index, 0);
        levels.ClearUsed(index);
    }
    // The marks aimed at positions outside the list did not land on level 0, whose one item is
    // still unused.
    EXPECT_EQ(levels.UnusedCount(0), 1);
    EXPECT_EQ(dialogs.Count(), 0);
}

} // namespace
