// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlsFixture.h"
#include "controls/CClock.h"
#include "controls/ControlButton.h"
#include "controls/ControlPanel.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"

#include <cmath>
#include <memory>

namespace {

// Drives a finished bar through the commands it takes while in use: feedback text, hiding and
// restoring controls, click handlers, colours, cursor and clock position. Build lays out a bar 96
// pixels high at the foot of a 768-pixel window; the tests then issue commands and read the
// children back. The state that ties the commands together is a child's Visible flag and its Tag,
// where 1 marks a control hidden on purpose. ShowFeedback hides the children whatever their mark,
// and RestoreControls later consults the marks to decide what comes back, so the two work as a
// pair.
class CommandsTest : public ControlsTest {
protected:
    std::unique_ptr<ControlPanel> Build(int type = 10, bool speaker = false, bool clock = true,
                                        bool boldMessage = true) {
        // The owner is null, so the returned pointer is what deletes the bar. Being a local of the
        // test, it goes before the fixture object is torn down.
        auto bar = std::make_unique<ControlPanel>(nullptr, AnsiString(MissingPath()));
        bar->SetParent(Form());
        bar->SetBounds(0, 768 - 96, 1024, 96);
        bar->BuildLayout(type, speaker, clock, 40, boldMessage, true);
        return bar;
    }
};

// Skips the feedback label by pointer, which leaves the controls that feedback has to hide. Labels
// inside the information panel are not direct children and are not visited.
std::vector<bool> ChildrenVisible(const ControlPanel& bar) {
    std::vector<bool> v;
    for (int i = 0; i < bar.ControlCount(); ++i)
        if (bar.Controls(i) != bar.FeedbackLabel()) v.push_back(bar.Controls(i)->Visible());
    return v;
}

// Direct children again: the labels of the information panel do not count, so the result is 1
// while feedback is up and 0 once it is removed.
int LabelCount(const ControlPanel& bar) {
    int n = 0;
    for (int i = 0; i < bar.ControlCount(); ++i)
        if (dynamic_cast<TLabel*>(bar.Controls(i))) ++n;
    return n;
}

} // namespace

// The five kinds follow one another with no removal in between, so a LabelCount of 1 also proves
// that each call replaces the label of the call before.
TEST_F(CommandsTest, FeedbackHidesEverythingAndShowsOneCentredWord) {
    const struct {
        int kind;
        const char* text;
        // TColor keeps blue in the high byte and red in the low one: 0x0000FF is red, 0x008000
        // green.
        TColor colour;
    } cases[] = {
        {FeedbackDobrze, "DOBRZE", 0x008000},
        {FeedbackZle, "ŹLE", 0x0000FF},
        {FeedbackMinalCzas, "MINĄŁ CZAS", 0x000000},
        {FeedbackPoprawic, "PROSZĘ POPRAWIĆ", 0x000000},
        {FeedbackPrawidlowe, "PRAWIDŁOWE WYKONANIE", 0x000000},
    };
    auto bar = Build();
    // -1 means no size seen yet. The first kind stores its font size and the later ones must match
    // it, which lets the probe below test a single value for all.
    int size = -1;
    for (const auto& c : cases) {
        bar->ShowFeedback(c.kind);
        SCOPED_TRACE(c.text);
        TLabel* label = bar->FeedbackLabel();
        EXPECT_NE(label, nullptr);
        // EXPECT_NE records a failure and runs on, so a null label must be skipped by hand; the
        // remaining kinds are still checked.
        if (label == nullptr) continue;
        EXPECT_EQ(LabelCount(*bar), 1) << "one feedback label at a time";
        EXPECT_EQ(label->Owner(), bar.get());
        EXPECT_EQ(label->Caption(), AnsiString::FromUtf8(c.text));
        EXPECT_EQ(label->Font()->Color(), c.colour);
        EXPECT_EQ(label->Font()->Name(), "Arial");
        EXPECT_TRUE(label->Font()->Style().Contains(fsBold));
        EXPECT_TRUE(label->AutoSize());
        EXPECT_TRUE(label->Visible());
        EXPECT_EQ(label->Left(), (1024 - label->Width()) / 2);
        EXPECT_EQ(label->Top(), (96 - label->Height()) / 2);
        if (size < 0) size = label->Font()->Size();
        EXPECT_EQ(label->Font()->Size(), size) << "one size for every kind";
        for (bool v : ChildrenVisible(*bar))
            EXPECT_FALSE(v);
    }
    // The size is the largest below which "PROSZĘ POPRAWIĆ" stays inside 58 % of the bar.
    TLabel probe(nullptr);
    probe.Font()->SetName("Arial");
    probe.Font()->SetStyle({fsBold});
    probe.SetCaption(AnsiString::FromUtf8("PROSZĘ POPRAWIĆ"));
    // Seven margins of 6 % leave 58 %: 1024 - 430.08 truncates to 593 and 96 - 40.32 to 55. The
    // comparisons are strict, so the text may measure at most 592 by 54.
    const int maxWidth = static_cast<int>(1024 - 7 * 0.06f * 1024.0);
    const int maxHeight = static_cast<int>(96 - 7 * 0.06f * 96.0);
    probe.Font()->SetSize(size);
    EXPECT_TRUE(probe.Width() < maxWidth && probe.Height() < maxHeight);
    // One size up has to break at least one of the two bounds. Without this step a needlessly
    // small size would pass as well.
    probe.Font()->SetSize(size + 1);
    EXPECT_FALSE(probe.Width() < maxWidth && probe.Height() < maxHeight);
}

TEST_F(CommandsTest, TheEmptyKindLeavesNothingShownAndAnUnknownKindTheReference) {
    auto bar = Build(10, false, true, false);
    // The empty kind still creates a label, but an invisible one holding a single space:
    // FeedbackLabel() is not null although the bar looks blank.
    bar->ShowFeedback(FeedbackEmpty);
    ASSERT_NE(bar->FeedbackLabel(), nullptr);
    EXPECT_EQ(bar->FeedbackLabel()->Caption(), " ");
    EXPECT_FALSE(bar->FeedbackLabel()->Visible());
    // Build was given boldMessage as false, and that choice has to reach the label's font.
    EXPECT_FALSE(bar->FeedbackLabel()->Font()->Style().Contains(fsBold));
    for (bool v : ChildrenVisible(*bar))
        EXPECT_FALSE(v);
    // 9 is no known kind. It falls back to the text of FeedbackPoprawic, yet in clWindowText
    // rather than the explicit 0x000000 of that kind.
    bar->ShowFeedback(9);
    EXPECT_EQ(bar->FeedbackLabel()->Caption(), AnsiString::FromUtf8("PROSZĘ POPRAWIĆ"));
    EXPECT_TRUE(bar->FeedbackLabel()->Visible());
    EXPECT_EQ(bar->FeedbackLabel()->Font()->Color(), clWindowText);
}

TEST_F(CommandsTest, RestoringShowsWhatWasNotHiddenOnPurpose) {
    auto bar = Build();
    // Hiding by name or through HideClock sets Tag to 1 as well as clearing Visible. The mark is
    // needed because feedback hides the unmarked controls too, and Visible alone could not tell
    // the two apart afterwards.
    bar->SetButtonVisible(false, "PTak");
    bar->HideClock();
    bar->ShowFeedback(FeedbackDobrze);
    // With false the marks are respected and kept: PTak and the clock stay hidden with Tag 1 while
    // the others return.
    bar->RestoreControls(false);
    EXPECT_EQ(bar->FeedbackLabel(), nullptr);
    EXPECT_EQ(LabelCount(*bar), 0);
    EXPECT_FALSE(bar->Button(SlotTak)->Visible());
    EXPECT_FALSE(bar->GetClock()->Visible());
    EXPECT_TRUE(bar->Button(SlotNie)->Visible());
    EXPECT_TRUE(bar->Button(SlotGotowe)->Visible());
    EXPECT_TRUE(bar->InfoFieldsPanel()->Visible());
    EXPECT_EQ(bar->Button(SlotTak)->Tag(), 1);
    EXPECT_EQ(bar->GetClock()->Tag(), 1);

    bar->ShowFeedback(FeedbackZle);
    // With true the marks are overridden and reset to 0, so the later RestoreControls(false) finds
    // nothing to hold back.
    bar->RestoreControls(true);
    EXPECT_EQ(bar->FeedbackLabel(), nullptr);
    for (int i = 0; i < bar->ControlCount(); ++i) {
        EXPECT_TRUE(bar->Controls(i)->Visible()) << bar->Controls(i)->Name().Bytes();
        EXPECT_EQ(bar->Controls(i)->Tag(), 0);
    }
    bar->ShowFeedback(FeedbackZle);
    bar->RestoreControls(false);
    EXPECT_TRUE(bar->Button(SlotTak)->Visible()) << "the marks were cleared";
}

TEST_F(CommandsTest, RestoringOnAShownWindowLeavesTheBarAndItsControlsShown) {
    // On a shown window the bar is hidden while its controls come back (only
    // its own showing then asks the display where the pointer is): it must end
    // shown, and so must what was shown beside the feedback.
    auto bar = Build();
    Form()->Show();
    // Showing() also depends on the parents being visible, unlike Visible(), so the checks here
    // mean something only once the window is up.
    ASSERT_TRUE(bar->Showing());
    bar->ShowFeedback(FeedbackDobrze);
    bar->RestoreControls(true);
    EXPECT_TRUE(bar->Showing());
    for (int i = 0; i < bar->ControlCount(); ++i)
        EXPECT_TRUE(bar->Controls(i)->Showing()) << bar->Controls(i)->Name().Bytes();

    bar->ShowFeedback(FeedbackEmpty);
    bar->SetButtonVisible(true, "PTak");
    // The clock is already hidden by the feedback at this point, so it is the mark left by
    // HideClock that must keep it away after the restore.
    bar->HideClock();
    bar->RestoreControls(false);
    EXPECT_TRUE(bar->Showing());
    EXPECT_TRUE(bar->Button(SlotTak)->Showing());
    EXPECT_TRUE(bar->Button(SlotNie)->Showing());
    EXPECT_FALSE(bar->GetClock()->Showing());
}

TEST_F(CommandsTest, ShowClockClearsTheMarkAndRemoveFeedbackTwiceIsHarmless) {
    auto bar = Build();
    bar->HideClock();
    bar->ShowClock();
    EXPECT_TRUE(bar->GetClock()->Visible());
    EXPECT_EQ(bar->GetClock()->Tag(), 0);
    bar->ShowFeedback(FeedbackDobrze);
    // RemoveFeedback drops the label and leaves the controls hidden; bringing them back is the job
    // of RestoreControls. The second call meets no label and must do nothing.
    bar->RemoveFeedback();
    bar->RemoveFeedback();
    EXPECT_EQ(LabelCount(*bar), 0);
    EXPECT_FALSE(bar->Button(SlotTak)->Visible()) << "removing the text shows nothing";
}

TEST_F(CommandsTest, SetButtonVisibleActsOnTheExactNameOnly) {
    auto bar = Build();
    bar->SetButtonVisible(false, "PTak");
    EXPECT_FALSE(bar->Button(SlotTak)->Visible());
    EXPECT_TRUE(bar->Button(SlotNie)->Visible());
    EXPECT_TRUE(bar->Button(SlotGotowe)->Visible());
    // Unknown names change nothing, and case counts: if it were ignored, PNIE would hide PNie and
    // set its Tag.
    for (const char* name : {"PXyz", "ptak", "PNIE", ""})
        bar->SetButtonVisible(false, name);
    EXPECT_TRUE(bar->Button(SlotNie)->Visible());
    EXPECT_EQ(bar->Button(SlotNie)->Tag(), 0);
    bar->SetButtonVisible(true, "PTak");
    EXPECT_TRUE(bar->Button(SlotTak)->Visible());
    EXPECT_EQ(bar->Button(SlotTak)->Tag(), 0);
}

TEST_F(CommandsTest, HandlersGoToTheButtonOfTheirSlot) {
    auto bar = Build(1, true, true);
    std::vector<int> clicked;
    auto handler = [&clicked](int slot) {
        // The slot is captured by value because the parameter is gone once the outer lambda
        // returns; the list is captured by reference so that all handlers append to the same one.
        return [&clicked, slot](TObject*) { clicked.push_back(slot); };
    };
    // The range runs past both ends of the slots on purpose: numbers without a button must be
    // ignored.
    for (int slot = -1; slot <= 9; ++slot)
        bar->SetButtonHandler(slot, handler(slot));
    bar->Button(SlotTak)->Click();
    bar->Button(SlotGotowe)->Click();
    bar->SpeakerImage()->Click();
    EXPECT_EQ(clicked, (std::vector<int>{SlotTak, SlotGotowe, SlotSpeaker}));

    auto plain = Build(10, false, false);
    plain->SetButtonHandler(SlotSpeaker, handler(3)); // no speaker: nothing
    plain->SetButtonHandler(SlotDalej, handler(4));   // no such button: nothing
    // This handler records 6, so the last check holds only if SlotNie is 6 and the click arrived;
    // the entry before it came from the speaker.
    plain->SetButtonHandler(SlotNie, handler(6));
    plain->Button(SlotNie)->Click();
    EXPECT_EQ(clicked.back(), SlotNie);
}

TEST_F(CommandsTest, ColoursAndFramesReachEveryButton) {
    auto bar = Build(13, true, true);
    bar->SetButtonColor(0xFFFFFF);
    bar->SetFrameWidth(3);
    bar->SetCaptionColors(0x0000FF);
    const struct {
        int slot;
        TColor caption;
    } cases[] = {{SlotDobrze, 0x008000},
                 {SlotZle, 0x0000FF},
                 {SlotMinalCzas, 0xFF0000},
                 {SlotNext, 0xFF0000}};
    for (const auto& c : cases) {
        ControlButton* b = bar->Button(c.slot);
        EXPECT_NE(b, nullptr) << c.slot;
        if (b == nullptr) continue;
        EXPECT_EQ(b->Color(), 0xFFFFFFu);
        EXPECT_EQ(b->FrameWidth(), 3);
        EXPECT_EQ(b->Font()->Color(), c.caption) << c.slot;
        // The canvas has a font of its own, so the colour must be set there as well as on the
        // control.
        EXPECT_EQ(b->Canvas()->Font()->Color(), c.caption) << c.slot;
    }
    // Names outside the table take the colour given.
    bar->Button(SlotNext)->SetName("PInny");
    bar->SetCaptionColors(0x123456);
    EXPECT_EQ(bar->Button(SlotNext)->Canvas()->Font()->Color(), 0x123456u);
    EXPECT_EQ(bar->Button(SlotDobrze)->Canvas()->Font()->Color(), 0x008000u);

    auto ten = Build(10, false, false);
    ten->SetCaptionColors(0x0000FF);
    EXPECT_EQ(ten->Button(SlotTak)->Canvas()->Font()->Color(), 0x008000u);
    EXPECT_EQ(ten->Button(SlotNie)->Canvas()->Font()->Color(), 0x0000FFu);
    EXPECT_EQ(ten->Button(SlotGotowe)->Canvas()->Font()->Color(), 0xFF0000u);
    auto dalej = Build(14, false, false);
    dalej->SetCaptionColors(0x0000FF);
    EXPECT_EQ(dalej->Button(SlotDalej)->Canvas()->Font()->Color(), 0xFF0000u);
}

TEST_F(CommandsTest, ClockFractionsReachTheClockOnlyWhenThereIsOne) {
    auto bar = Build(10, false, true);
    bar->SetClockFraction(0.5);
    EXPECT_EQ(bar->GetClock()->Frame(), 30);
    // NaN must end as frame 0; converting it straight to an integer is undefined in C++.
    bar->SetClockFraction(std::nan(""));
    EXPECT_EQ(bar->GetClock()->Frame(), 0);
    auto plain = Build(10, false, false);
    plain->SetClockFraction(0.5);
    plain->HideClock();
    plain->ShowClock();
    EXPECT_EQ(plain->GetClock(), nullptr);
}

TEST_F(CommandsTest, TheCursorGoesToTheBarAndItsDirectChildren) {
    auto bar = Build();
    bar->SetCursorAll(crHandPoint);
    EXPECT_EQ(bar->Cursor(), crHandPoint);
    for (int i = 0; i < bar->ControlCount(); ++i)
        EXPECT_EQ(bar->Controls(i)->Cursor(), crHandPoint);
    // The value label sits inside the information panel, one level further down, and keeps its own
    // cursor.
    EXPECT_EQ(bar->InfoValueLabel(InfoLevel)->Cursor(), crDefault) << "direct children only";
}

TEST_F(CommandsTest, AControlFreedFromOutsideIsForgotten) {
    auto bar = Build(10, false, true);
    // The bar must drop its pointer when a child is deleted by someone else, or the next command
    // would use freed memory.
    delete bar->Button(SlotTak);
    EXPECT_EQ(bar->Button(SlotTak), nullptr);
    delete bar->GetClock();
    EXPECT_EQ(bar->GetClock(), nullptr);
    // The panel owns its labels and takes them along, so the label pointers have to be cleared
    // too.
    delete bar->InfoFieldsPanel();
    EXPECT_EQ(bar->InfoValueLabel(InfoLevel), nullptr);
    bar->SetInfoText(InfoLevel, "3");
    bar->SetClockFraction(0.4);
    bar->SetButtonHandler(SlotTak, [](TObject*) {});
    bar->ShowFeedback(FeedbackDobrze);
    delete bar->FeedbackLabel();
    EXPECT_EQ(bar->FeedbackLabel(), nullptr);
    bar->RestoreControls(true);
    EXPECT_TRUE(bar->Button(SlotNie)->Visible());
}

TEST_F(CommandsTest, FeedbackRefitsItsWordWhenTheBarChangesSize) {
    auto bar = Build();
    bar->ShowFeedback(FeedbackDobrze);
    const int large = bar->FeedbackLabel()->Font()->Size();
    bar->SetBounds(0, 0, 512, 48);
    bar->ShowFeedback(FeedbackZle);
    const int small = bar->FeedbackLabel()->Font()->Size();
    EXPECT_LT(small, large);

    // A bar resized before its first feedback must reach the same size as one resized between two,
    // so the fit depends on the present bounds and not on earlier messages.
    auto fresh = Build();
    fresh->SetBounds(0, 0, 512, 48);
    fresh->ShowFeedback(FeedbackZle);
    EXPECT_EQ(fresh->FeedbackLabel()->Font()->Size(), small);

    bar->SetBounds(0, 0, 1024, 96);
    bar->ShowFeedback(FeedbackDobrze);
    EXPECT_EQ(bar->FeedbackLabel()->Font()->Size(), large);
}
