// SPDX-License-Identifier: GPL-3.0-or-later
// Moving words with real mouse presses on labels, pictures and the invisible
// strips, and the "TAK" and "NIE" commands.
#include "ScreenFixture.h"

#include "engine/Random.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TTimer.h"

#include <QTest>

namespace {

using Texts = std::vector<std::string>;

class Answers : public ScreenFixture {
protected:
    void SetUp() override {
        WriteArchive("POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n4 ser mysz\n5 staw żaba\n",
                     PicturesFor({"kot", "pies", "lis", "mysz", "żaba"}));
    }
    TTivornMainForm& Start(bool associations = false, bool arranged = false) {
        TTivornMainForm& form = Open();
        Settings().Skojarzenia = associations;
        Settings().Ulozone = arranged;
        SeedRandom(21);
        form.StartScreen();
        return form;
    }
    static void Press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(widget, button, {}, QPoint(3, 3));
        QTest::mouseRelease(widget, button, {}, QPoint(3, 3));
    }
    const CCwiczenie& Task() { return Form().engine.task; }
};

TEST_F(Answers, APictureTakesTheSelectedWordAndTheSlotsStayMovable) {
    TTivornMainForm& form = Start();
    const Texts pool = Words(3);
    Press(form.Image3); // picture 2
    EXPECT_EQ(Words(2), (Texts{"", "", pool[0], ""}));
    // The pool closes up from the top.
    EXPECT_EQ(Words(3), (Texts{pool[1], pool[2], pool[3], ""}));
    EXPECT_EQ(Task().selection, (TileRef{2, 2}));
    EXPECT_EQ(VisibleFrame(), (TileRef{2, 2}));

    Press(form.Image1); // from slot 2 to slot 0
    EXPECT_EQ(Words(2), (Texts{pool[0], "", "", ""}));
    EXPECT_EQ(VisibleFrame(), (TileRef{2, 0}));
}

TEST_F(Answers, APressedWordIsSelectedAndTheStripBesideAPictureTakesIt) {
    TTivornMainForm& form = Start();
    const Texts pool = Words(3);
    Press(form.tileLabel[3][2]);
    EXPECT_EQ(Task().selection, (TileRef{3, 2}));
    EXPECT_EQ(VisibleFrame(), (TileRef{3, 2}));
    EXPECT_EQ(Words(3), pool); // selecting moves nothing

    // The strip right of picture 1 and the one left of picture 3.
    Press(form.Shape202);
    EXPECT_EQ(Words(2), (Texts{"", pool[2], "", ""}));
    EXPECT_EQ(Words(3), (Texts{pool[0], pool[1], pool[3], ""}));
    Press(form.tileLabel[3][0]);
    Press(form.Shape104);
    // Which kind of slot takes a word follows the selection, not the side pressed.
    EXPECT_EQ(Words(2), (Texts{"", pool[2], "", pool[0]}));
    EXPECT_EQ(Words(1), Texts(4));
    EXPECT_EQ(Words(3), (Texts{pool[1], pool[3], "", ""}));
}

TEST_F(Answers, DescriptionsGoOnlyToTheirOwnSlots) {
    TTivornMainForm& form = Start(true);
    const Texts names = Words(3);
    const Texts descriptions = Words(0);
    Press(form.tileLabel[0][1]);
    EXPECT_EQ(Task().selection, (TileRef{0, 1}));
    Press(form.Image4);
    EXPECT_EQ(Words(1), (Texts{"", "", "", descriptions[1]}));
    EXPECT_EQ(Words(0), (Texts{descriptions[0], descriptions[2], descriptions[3], ""}));
    EXPECT_EQ(Words(2), Texts(4));

    // From an association slot a press on a picture moves it to that picture's
    // association slot, never across to the names.
    Press(form.Shape201);
    EXPECT_EQ(Words(1), (Texts{descriptions[1], "", "", ""}));
    EXPECT_EQ(Words(3), names);
}

TEST_F(Answers, ARightPressSendsASlotWordBackToItsPool) {
    TTivornMainForm& form = Start();
    const Texts pool = Words(3);
    Press(form.Image2);
    Press(form.tileLabel[3][0]);
    Press(form.Image4);
    ASSERT_EQ(Words(2), (Texts{"", pool[0], "", pool[1]}));
    Press(form.tileLabel[3][0]); // another word is selected
    Press(form.tileLabel[2][1], Qt::RightButton);
    EXPECT_EQ(Words(2), (Texts{"", "", "", pool[1]}));
    EXPECT_EQ(Words(3), (Texts{pool[2], pool[3], pool[0], ""}));
    EXPECT_EQ(Task().selection, (TileRef{3, 2}));
    // A right press on a pool word does nothing.
    Press(form.tileLabel[3][1], Qt::RightButton);
    EXPECT_EQ(Task().selection, (TileRef{3, 2}));
    EXPECT_EQ(Words(3), (Texts{pool[2], pool[3], pool[0], ""}));
}

TEST_F(Answers, ArrangedDescriptionsRefuseEveryPress) {
    TTivornMainForm& form = Start(true, true);
    const Texts arranged = Words(1);
    ASSERT_FALSE(arranged[0].empty());
    Press(form.tileLabel[1][1]);
    Press(form.tileLabel[1][2], Qt::RightButton);
    EXPECT_EQ(Words(1), arranged);
    EXPECT_EQ(Words(0), Texts(4));
    EXPECT_EQ(Task().selection, (TileRef{3, 0}));
    EXPECT_EQ(VisibleFrame(), (TileRef{3, 0}));
    // Names still go beside the pictures.
    Press(form.Image1);
    EXPECT_FALSE(Words(2)[0].empty());
}

TEST_F(Answers, NothingMovesWithTheMouseOffOrOutsideARunningScreen) {
    TTivornMainForm& form = Start();
    const Texts pool = Words(3);
    const struct {
        const char* name;
        bool mouse;
        int state;
    } cases[] = {{"mouse off", false, StateRunning},
                 {"feedback shown", true, StateJudgedDetection},
                 {"confirmed", true, StateConfirmed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().Mysz = c.mouse;
        form.engine.task.exerciseState = c.state;
        Press(form.tileLabel[3][2]);
        Press(form.Image2);
        Press(form.Shape103);
        EXPECT_EQ(Words(3), pool);
        EXPECT_EQ(Words(2), Texts(4));
        EXPECT_EQ(Task().selection, (TileRef{3, 0}));
    }
}

TEST_F(Answers, TheColumnStripsTakeTheSelectedWordBackInAnyState) {
    TTivornMainForm& form = Start();
    const Texts pool = Words(3);
    Press(form.Image1);
    form.engine.task.exerciseState = StateJudgedDetection;
    Press(form.Shape401);
    EXPECT_EQ(Words(2), Texts(4));
    EXPECT_EQ(Words(3), (Texts{pool[1], pool[2], pool[3], pool[0]}));
    EXPECT_EQ(Task().selection, (TileRef{3, 3}));
    // "NIE" on a pool word does nothing.
    Press(form.Shape302);
    EXPECT_EQ(Words(3), (Texts{pool[1], pool[2], pool[3], pool[0]}));
    EXPECT_EQ(Task().selection, (TileRef{3, 3}));
}

TEST_F(Answers, TakPlacesTheSelectedWordOncePerGuardPeriod) {
    TTivornMainForm& form = Start();
    const Texts pool = Words(3);
    form.PTakClick(nullptr);
    form.PTakClick(nullptr); // the selection is now the slot: only back to the pool's top
    Press(form.tileLabel[3][0]);
    form.PTakClick(nullptr); // within 200 ms of the first: refused
    EXPECT_EQ(Words(2), (Texts{pool[0], "", "", ""}));
    clock_.Advance(200);
    EXPECT_FALSE(form.TimerOpoznienie->Enabled());
    form.PTakClick(nullptr);
    EXPECT_EQ(Words(2), (Texts{pool[0], pool[1], "", ""}));
    EXPECT_EQ(Words(3), (Texts{pool[2], pool[3], "", ""}));
}

TEST_F(Answers, CountingPlacedWordsFollowsTheMode) {
    TTivornMainForm& form = Start(true);
    Press(form.Image1);
    Press(form.tileLabel[0][0]);
    Press(form.Image3);
    form.CountPlaced();
    EXPECT_EQ(Task().namesPlaced, 1);
    EXPECT_EQ(Task().descriptionsPlaced, 1);
    Settings().Ulozone = true; // arranged descriptions are never counted as missing
    form.CountPlaced();
    EXPECT_EQ(Task().descriptionsPlaced, 4);
}

} // namespace
