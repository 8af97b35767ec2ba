// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/TGotowe.h"
#include "ControlsFixture.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"

#include <memory>

namespace {

// Checks how an indicator built on a panel places itself and picks its font. The constructor
// already lays it out from the default shares and factors, so some tests read positions without
// calling Resize, while later changes to shares and factors wait for that call. The panel made
// here is both owner and parent: the indicators are created with new and left for the panel to
// free, so the unique_ptr must outlive each use of them. Expected numbers follow from the panel
// size given to this helper, with fractions cut off.
std::unique_ptr<TPanel> Parent(int width, int height) {
    auto panel = std::make_unique<TPanel>(nullptr);
    panel->SetBounds(0, 0, width, height);
    panel->SetColor(0x123456);
    return panel;
}

} // namespace

TEST(Gotowe, SetsUpAFaceAndACentredCaptionOnItsOwnersPanel) {
    auto parent = Parent(163, 448);
    auto* indicator = new TGotowe(parent.get());
    EXPECT_EQ(indicator->Parent(), parent.get());
    EXPECT_EQ(indicator->BevelOuter(), bvNone);
    // The panel's colour is set before the indicator is made, so an equal colour here shows that
    // it was taken over from the parent.
    EXPECT_TRUE(indicator->ParentColor());
    EXPECT_EQ(indicator->Color(), 0x123456u);
    TLabel* label = indicator->Label();
    TShape* shape = indicator->Shape();
    ASSERT_TRUE(label && shape);
    EXPECT_EQ(label->Owner(), parent.get()) << "made with the indicator's owner";
    EXPECT_EQ(label->Parent(), indicator);
    EXPECT_EQ(shape->Parent(), indicator);
    EXPECT_EQ(label->Caption(), "GOTOWE");
    EXPECT_FALSE(label->AutoSize());
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(label->Alignment(), taCenter);
    EXPECT_EQ(label->Layout(), tlCenter);
    EXPECT_EQ(label->Align(), alClient);
    EXPECT_EQ(shape->Align(), alClient);
    EXPECT_EQ(shape->Brush()->Color(), 0x95F2F0u);
    EXPECT_EQ(shape->Pen()->Width(), 2);
    EXPECT_EQ(label->Width(), indicator->Width());
    // The size is the parent's size times the share, cut to whole pixels: 163 / 7 = 23.3 gives 23.
    // The factors count the indicator's own sizes back from the parent's right and bottom edges:
    // 163 - 23 * 1.5 = 128.5 gives a left of 128.
    EXPECT_EQ(indicator->WidthShare(), 1.0f / 7.0f);
    EXPECT_EQ(indicator->HeightShare(), 1.0f / 19.0f);
    EXPECT_EQ(indicator->LeftFactor(), 1.5f);
    EXPECT_EQ(indicator->TopFactor(), 3.0f);
    // Default shares on the right column: 23 x 23 at (128, 379).
    EXPECT_EQ((TRect{indicator->Left(), indicator->Top(), indicator->Width(), indicator->Height()}),
              (TRect{128, 379, 23, 23}));
}

TEST(Gotowe, OnTheDesignSizeRightColumnTheReadyIndicatorIs122By23) {
    auto parent = Parent(163, 448);
    TGotowe* gotowe = new TGotowe(parent.get());
    gotowe->SetWidthShare(0.75f);
    gotowe->SetLeftFactor(1.2f);
    gotowe->SetTopFactor(1.4f);
    // 163 * 0.75 = 122.25 gives width 122, then 163 - 122 * 1.2 = 16.6 gives left 16 and 448 - 23
    // * 1.4 = 415.8 gives top 415. The left edge depends on the width already cut to whole pixels,
    // so the size has to be worked out first.
    gotowe->Resize();
    EXPECT_EQ(gotowe->Left(), 16);
    EXPECT_EQ(gotowe->Top(), 415);
    EXPECT_EQ(gotowe->Width(), 122);
    EXPECT_EQ(gotowe->Height(), 23);
    // The font starts at 23/2 + 2 = 13, and "GOTOWE" fits 122 - 8 at that size.
    EXPECT_EQ(gotowe->Label()->Font()->Size(), 13);
}

TEST(Gotowe, TheFontShrinksUntilTheCaptionFitsTheWidthLessEight) {
    auto parent = Parent(420, 1900); // height 100: the font starts at 52
    TGotowe* gotowe = new TGotowe(parent.get());
    gotowe->SetCaption("NIE");
    gotowe->Resize();
    ASSERT_EQ(gotowe->Width(), 60);
    const int size = gotowe->Label()->Font()->Size();
    EXPECT_LT(size, 52);
    // The indicator's label fills the panel with AutoSize off, so its width says nothing about the
    // text. A separate label with the same caption and font gives the text's width, which must be
    // at most 60 - 8 = 52.
    TLabel probe(nullptr);
    probe.SetCaption("NIE");
    probe.Font()->Assign(*gotowe->Label()->Font());
    EXPECT_LE(probe.Width(), 60 - 8);
    // One size larger must overflow, otherwise the search stopped too early.
    probe.Font()->SetSize(size + 1);
    EXPECT_GT(probe.Width(), 60 - 8) << "not the largest size that fits";
}

TEST(Gotowe, TheFontStopsShrinkingAfterFiftyOneSteps) {
    auto parent = Parent(40, 4000); // width 5, height 210: starts at 107
    TGotowe* gotowe = new TGotowe(parent.get());
    EXPECT_EQ(gotowe->Height(), 210);
    // The room is 5 - 8 = -3, which no caption can fit, so only the step limit ends the shrinking,
    // at 56.
    EXPECT_EQ(gotowe->Label()->Font()->Size(), 107 - 51);
}

TEST(Gotowe, TheFontNeverShrinksBelowOnePoint) {
    auto parent = Parent(20, 100); // width 2, height 5: starts at 4
    TGotowe* gotowe = new TGotowe(parent.get());
    // The room is 2 - 8 = -6, so nothing fits here either, but size 1 is reached after three
    // steps, long before the step limit.
    EXPECT_EQ(gotowe->Label()->Font()->Size(), 1);
}

TEST(Gotowe, SettersTakeEffectAtTheNextResizeOnly) {
    auto parent = Parent(163, 448);
    TGotowe* gotowe = new TGotowe(parent.get());
    const TRect before{gotowe->Left(), gotowe->Top(), gotowe->Width(), gotowe->Height()};
    gotowe->SetWidthShare(0.35f);
    gotowe->SetTopFactor(2.6f);
    gotowe->SetLeftFactor(1.0f);
    gotowe->SetCaption("TAK");
    EXPECT_EQ((TRect{gotowe->Left(), gotowe->Top(), gotowe->Width(), gotowe->Height()}), before);
    // The caption reaches the label at once; only the geometry waits for Resize.
    EXPECT_EQ(gotowe->Label()->Caption(), "TAK");
    gotowe->Resize();
    // 163 * 0.35 = 57.05; 448 - 23 * 2.6 = 388.2; 163 - 57 = 106.
    EXPECT_EQ((TRect{gotowe->Left(), gotowe->Top(), gotowe->Width(), gotowe->Height()}),
              (TRect{106, 388, 57, 23}));
}

TEST(Gotowe, ResizeFollowsTheParentsNewSize) {
    auto parent = Parent(163, 448);
    TGotowe* gotowe = new TGotowe(parent.get());
    parent->SetBounds(0, 0, 326, 896);
    gotowe->Resize();
    // 326 / 7 = 46.6 gives 46 and 896 / 19 = 47.2 gives 47; the position follows as 326 - 46 * 1.5
    // = 257 and 896 - 47 * 3 = 755.
    EXPECT_EQ(gotowe->Width(), 46);
    EXPECT_EQ(gotowe->Height(), 47);
    EXPECT_EQ(gotowe->Left(), 257);
    EXPECT_EQ(gotowe->Top(), 755);
}

TEST(Gotowe, WithoutAParentNothingIsSizedAndNothingBreaks) {
    // With no owner there is no parent to measure against, yet the label still exists and has its
    // caption.
    TGotowe gotowe(nullptr);
    gotowe.Resize();
    EXPECT_EQ(gotowe.Parent(), nullptr);
    EXPECT_EQ(gotowe.Label()->Caption(), "GOTOWE");
}

TEST(Gotowe, TheOwnerFreeingTheLabelFirstLeavesNoDanglingReference) {
    auto* owner = new TComponent(nullptr);
    auto* gotowe = new TGotowe(owner);
    // The label belongs to the indicator's owner, so it can be destroyed while the indicator lives
    // on. The indicator must then drop its pointer, and both SetCaption and Resize must cope with
    // having no label.
    delete gotowe->Label();
    EXPECT_EQ(gotowe->Label(), nullptr);
    gotowe->SetCaption("X");
    gotowe->Resize();
    delete owner;
}
