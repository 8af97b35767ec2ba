// SPDX-License-Identifier: GPL-3.0-or-later
#include "BarFixture.h"
#include "controls/CClock.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"

#include <QTest>
#include <array>
#include <limits>
#include <memory>
#include <string>

// Builds the numbered layouts of a ControlPanel and checks the controls, fonts and colours that
// come out. A test typically takes a bar of a given size from MakeBar, calls BuildLayout, and then
// reaches the parts through their slot or getter. The caption tests call FitCaptions and read the
// sizes of the canvas fonts, because those are the fonts that grow while the buttons' own fonts
// stay as they were. The later tests send mouse events, check what remains in owner and window
// once bars are freed, and finish with extreme sizes.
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
    // Each row gets its own bar. A missing button is reported with EXPECT_NE and skipped, so the
    // remaining rows still run; an ASSERT would end the whole test at the first one.
    for (const auto& c : cases) {
        auto bar = MakeBar(1024, 96);
        bar->BuildLayout(c.type, true, false, 40, false, false);
        ControlButton* button = bar->Button(c.slot);
        EXPECT_NE(button, nullptr) << c.name;
        if (button == nullptr) continue;
        EXPECT_EQ(button->Name(), c.name);
        // The expected captions are UTF-8 literals with Polish letters, so they are converted
        // before comparing. The component names are plain ASCII and need no conversion.
        EXPECT_EQ(button->Caption(), AnsiString::FromUtf8(c.caption)) << c.name;
        EXPECT_EQ(button->Owner(), bar.get());
        EXPECT_EQ(button->Parent(), bar.get());
        EXPECT_EQ(button->Font()->Name(), "Arial");
        EXPECT_EQ(button->Canvas()->Font()->Name(), "Arial");
        EXPECT_EQ(button->Color(), 0x00FF00u);
        EXPECT_EQ(button->Font()->Size(), 1) << "only the painting font is fitted";
    }
}

TEST_F(BarTest, TheSpeakerPictureComesFromTheBarsArchiveStretched) {
    auto bar = MakeBar(1024, 96);
    bar->BuildLayout(2, true, false, 40, false, false);
    ASSERT_NE(bar->SpeakerImage(), nullptr);
    EXPECT_TRUE(bar->SpeakerImage()->Stretch());
    const TGraphic* graphic = bar->SpeakerImage()->Picture()->Graphic();
    // This has to be an ASSERT, since the next line dereferences the graphic.
    ASSERT_TRUE(graphic && !graphic->Empty());
    EXPECT_EQ(graphic->ToImage().pixelColor(2, 2), QColor(10, 200, 10));
    EXPECT_EQ(bar->SpeakerImage()->Owner(), bar.get());
}

TEST_F(BarTest, AMissingArchiveLeavesSpeakerAndClockEmpty) {
    // The bar is built by hand to give it a path with no archive behind it. It is a local, so it
    // is destroyed while the fixture's form, its parent, still exists.
    ControlPanel bar(nullptr, AnsiString(MissingPath()));
    bar.SetParent(Form());
    bar.SetBounds(0, 0, 1024, 96);
    bar.BuildLayout(1, true, true, 40, false, false);
    // A failed open gives -1 where an open archive gives 0. The speaker image and the clock are
    // created all the same; only their contents are absent.
    EXPECT_EQ(bar.Archive().Status(), -1);
    ASSERT_TRUE(bar.SpeakerImage() && bar.GetClock());
    EXPECT_EQ(bar.SpeakerImage()->Picture()->Graphic(), nullptr);
    EXPECT_TRUE(bar.GetClock()->LoadedName(0).IsEmpty());
}

TEST_F(BarTest, AnUnknownLayoutLeavesTheBarEmpty) {
    // Layouts run from 0 to 14, so 15 and -1 lie just outside the range and 100 lies far from it.
    for (int type : {15, -1, 100}) {
        auto bar = MakeBar(1024, 96);
        // A full layout comes first, so the zero counts below prove that the old controls were
        // removed and not merely that no new ones were added.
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
    // Layout 10 is built with speaker and clock and then shows feedback, so the second build has
    // as much as possible to clear away. The second build asks for neither speaker nor clock, so
    // whatever the getters still returned would be a leftover pointer.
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
    // ControlCount covers what is placed on the bar and ComponentCount what the bar owns. Checking
    // both also catches an owned object that has no place on the bar.
    EXPECT_EQ(bar->ComponentCount(), 2);
    EXPECT_EQ(bar->FindComponent("PGotowe"), nullptr);
}

TEST_F(BarTest, CaptionsGrowTogetherUntilOneNoLongerFitsTheBox) {
    for (bool bold : {false, true}) {
        auto bar = MakeBar(1024, 96);
        bar->BuildLayout(10, false, false, 30, false, bold);
        // The expected box is an eighth of the bar's width, 1024 / 8 = 128, by 40 high.
        const int maxWidth = 1024 / 8;
        const int maxHeight = 40;
        bool oneReachedTheBox = false;
        for (int slot : {SlotTak, SlotNie, SlotGotowe}) {
            ControlButton* b = bar->Button(slot);
            TFont* font = b->Canvas()->Font();
            EXPECT_EQ(font->Style().Contains(fsBold), bold);
            EXPECT_EQ(b->Font()->Style().Contains(fsBold), bold);
            // The caption is measured with a full stop added, the same text the round-by-round
            // reference further down measures. Without it the extent would come out narrower than
            // the one the fit compares with the box.
            const TSize reached = b->Canvas()->TextExtent(b->Caption() + ".");
            // Fitting means strictly smaller than the box, so a width of exactly 128 already
            // counts as having reached it.
            if (reached.cx >= maxWidth || reached.cy >= maxHeight) oneReachedTheBox = true;
            // One size smaller, every caption is inside the box.
            const int size = font->Size();
            // Going back one point gives the size at which the caption last passed. The reached
            // size must be put back afterwards, because the sizes are compared again after the
            // loop.
            font->SetSize(size - 1);
            const TSize below = b->Canvas()->TextExtent(b->Caption() + ".");
            font->SetSize(size);
            EXPECT_LT(below.cx, maxWidth) << b->Name().Bytes();
            EXPECT_LT(below.cy, maxHeight) << b->Name().Bytes();
        }
        EXPECT_TRUE(oneReachedTheBox) << "stopped growing too early";
        const int tak = bar->Button(SlotTak)->Canvas()->Font()->Size();
        const int gotowe = bar->Button(SlotGotowe)->Canvas()->Font()->Size();
        // All captions start at the same size and gain a point per round. In the last round those
        // that fit gain one more and those that fail don't, so two sizes differ by one at most.
        EXPECT_LE(std::abs(tak - gotowe), 1) << "sizes grow one point per round";
        EXPECT_GT(gotowe, 5);
    }
}

TEST_F(BarTest, FitCaptionsStopsInTheRoundTheFirstCaptionFails) {
    auto bar = MakeBar(1024, 96);
    bar->BuildLayout(2, false, false, 40, false, false);
    // These buttons have no owner or parent, so FitCaptions has to work on whatever buttons it is
    // given and not just on those of the layout.
    ControlButton a(nullptr), b(nullptr), c(nullptr);
    for (ControlButton* x : {&a, &b, &c})
        x->Canvas()->Font()->SetName("Arial");
    a.SetCaption("A");
    b.SetCaption("A LONG CAPTION");
    c.SetCaption("B");
    // The height of 1000 is generous, which leaves the width of 100 to decide. An unused place is
    // passed as nullptr.
    bar->FitCaptions(&a, &b, &c, nullptr, 100, 1000);
    // If the long caption fails at size n it stays at n, while the two short ones pass at n in the
    // same round and end at n + 1.
    const int longSize = b.Canvas()->Font()->Size();
    // The long caption failed; the one before it grew in that round, the one after too.
    EXPECT_EQ(a.Canvas()->Font()->Size(), longSize + 1);
    EXPECT_EQ(c.Canvas()->Font()->Size(), longSize + 1);
    EXPECT_GE(b.Canvas()->TextWidth("A LONG CAPTION."), 100);
    EXPECT_FALSE(a.Canvas()->Font()->Style().Contains(fsBold));
    // A box too small for the smallest caption stops at once.
    bar->FitCaptions(&a, nullptr, nullptr, nullptr, 0, 0);
    // No extent is below 0, so the first round already fails. The button had grown in the fit
    // before, so a size of 1 also shows that every fit starts over.
    EXPECT_EQ(a.Canvas()->Font()->Size(), 1);
    EXPECT_EQ(a.Font()->Size(), 1);
    // With no buttons there is no caption that could fail and stop the growth, so the call must
    // come back without relying on one.
    bar->FitCaptions(nullptr, nullptr, nullptr, nullptr, 100, 100);
}

// The sizes are those of growing every caption one size a round until one no longer
// fits, the others that still fit growing in that last round too: captions of one
// and of several words, boxes narrow, low and too small, plain and bold.
TEST_F(BarTest, FitCaptionsGivesWhatGrowingRoundByRoundGives) {
    using Sizes = std::array<int, 4>;
    // The plain reference that FitCaptions is held against: set every canvas font to 1, then add a
    // point per round to each caption that fits. With a box of 0 by 0 the first round fails and
    // the sizes stay at 1.
    auto stepwise = [](std::array<ControlButton*, 4> buttons, int maxWidth, int maxHeight) {
        Sizes sizes{};
        for (int i = 0; i < 4; ++i)
            if (buttons[i]) buttons[i]->Canvas()->Font()->SetSize(1);
        // At least one button is needed here, otherwise nothing ever sets stop and the loop
        // doesn't end. The rows below all have a first caption.
        for (bool stop = false; !stop;) {
            for (ControlButton* b : buttons) {
                if (!b) continue;
                TFont* font = b->Canvas()->Font();
                const TSize extent = b->Canvas()->TextExtent(b->Caption() + ".");
                // A failing caption only marks this round as the last one. Leaving the inner loop
                // at once would deny the buttons after it their final point.
                if (extent.cx < maxWidth && extent.cy < maxHeight)
                    font->SetSize(font->Size() + 1);
                else
                    stop = true;
            }
        }
        // An absent button is recorded as 0, which no real button can have because sizes start at
        // 1. The fitted sizes below use the same mark, so the arrays can be compared whole.
        for (int i = 0; i < 4; ++i)
            sizes[i] = buttons[i] ? buttons[i]->Canvas()->Font()->Size() : 0;
        return sizes;
    };
    // The first caption of a row must not be nullptr, as it also goes into the trace text. The 100
    // by 1000 box is limited by its width, the 1000 by 17 box by its height.
    const struct {
        std::array<const char*, 4> captions; // nullptr: no button
        const char* font;
        bool bold;
        int maxWidth;
        int maxHeight;
    } cases[] = {
        {{"TAK", "NIE", "GOTOWE", nullptr}, "Arial", false, 240, 60},
        {{"TAK", "NIE", "GOTOWE", nullptr}, "Arial", true, 240, 60},
        {{"A", "A LONG CAPTION", "B", nullptr}, "Arial", false, 100, 1000},
        {{"DOBRZE", "ŹLE", "MINĄŁ CZAS", "DALEJ"}, "Courier New", true, 128, 40},
        {{"DALEJ", nullptr, nullptr, nullptr}, "Arial", false, 1000, 17},
        {{"DALEJ", "MINĄŁ CZAS", nullptr, nullptr}, "Arial", false, 3, 3},
        {{"DALEJ", nullptr, nullptr, nullptr}, "Arial", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.captions[0]) + " " + c.font + " " + std::to_string(c.maxWidth) +
                     "x" + std::to_string(c.maxHeight));
        auto bar = MakeBar(1024, 96);
        // The bold flag reaches the fitted buttons through the bar. The grown buttons never meet
        // the bar, so they get the bold style by hand below; both sets must be measured in the
        // same style to agree.
        bar->BuildLayout(2, false, false, 40, false, c.bold);
        // Two separate sets of equal buttons, so neither way of fitting starts from sizes the
        // other has left. The unique_ptrs own them, and the raw arrays hold nullptr where a
        // caption is absent.
        std::array<std::unique_ptr<ControlButton>, 4> fitted, grown;
        std::array<ControlButton*, 4> fit{}, grow{};
        for (int i = 0; i < 4; ++i) {
            if (!c.captions[i]) continue;
            fitted[i] = std::make_unique<ControlButton>(nullptr);
            grown[i] = std::make_unique<ControlButton>(nullptr);
            for (ControlButton* b : {fitted[i].get(), grown[i].get()}) {
                b->Canvas()->Font()->SetName(c.font);
                b->SetCaption(AnsiString::FromUtf8(c.captions[i]));
            }
            if (c.bold) grown[i]->Canvas()->Font()->SetStyle({fsBold});
            fit[i] = fitted[i].get();
            grow[i] = grown[i].get();
        }
        bar->FitCaptions(fit[0], fit[1], fit[2], fit[3], c.maxWidth, c.maxHeight);
        Sizes sizes{};
        for (int i = 0; i < 4; ++i)
            sizes[i] = fit[i] ? fit[i]->Canvas()->Font()->Size() : 0;
        EXPECT_EQ(sizes, stepwise(grow, c.maxWidth, c.maxHeight));
    }
}

// A fit is kept per box and captions: what comes back for a box seen before is
// what a bar that never saw it finds, and a caption or a font changed since is
// measured anew.
TEST_F(BarTest, AFitSeenBeforeGivesWhatAFreshFitGives) {
    // The buttons are new on every call, so a remembered fit has to be recognised by captions,
    // fonts and box and then applied to buttons the bar has never seen.
    auto sizesOf = [](ControlPanel& bar, const char* second, const char* font, int box) {
        ControlButton a(nullptr), b(nullptr);
        a.Canvas()->Font()->SetName("Arial");
        b.Canvas()->Font()->SetName(font);
        a.SetCaption("TAK");
        b.SetCaption(second);
        bar.FitCaptions(&a, &b, nullptr, nullptr, box, 60);
        return std::pair(a.Canvas()->Font()->Size(), b.Canvas()->Font()->Size());
    };
    // Each later row differs from the first in a single thing: the box, the second caption or the
    // second font. A fit remembered without one of these would hand the first row's sizes to that
    // row.
    const struct {
        const char* second;
        const char* font;
        int box;
    } cases[] = {
        {"NIE", "Arial", 120},
        {"NIE", "Arial", 60},
        {"GOTOWE I DALEJ", "Arial", 120},
        {"NIE", "Courier New", 120},
    };
    auto kept = MakeBar(1024, 96);
    // This first pass only fills the bar's memory, so its results are dropped. Every call on the
    // kept bar in the next loop then repeats a fit it has already made.
    for (const auto& c : cases)
        sizesOf(*kept, c.second, c.font, c.box);
    for (const auto& c : cases) {
        auto fresh = MakeBar(1024, 96);
        EXPECT_EQ(sizesOf(*kept, c.second, c.font, c.box), sizesOf(*fresh, c.second, c.font, c.box))
            << c.second << " " << c.font << " " << c.box;
    }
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
    // The form is shown so that the buttons are visible while they receive the mouse events.
    Form()->Show();
    for (const auto& c : cases) {
        auto bar = MakeBar(1024, 96);
        bar->BuildLayout(c.type, true, false, 40, false, false);
        ControlButton* button = bar->Button(c.slot);
        EXPECT_NE(button, nullptr) << c.type;
        if (button == nullptr) continue;
        const QPoint centre(button->Width() / 2, button->Height() / 2);
        QTest::mousePress(button, Qt::LeftButton, {}, centre);
        // A TColor holds blue, green and red from the high byte down, so 0x00FFFF is full green
        // plus full red, which is yellow. In the other layouts the face keeps its green.
        EXPECT_EQ(button->Color(), c.colours ? 0x00FFFFu : 0x00FF00u) << c.type;
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
        // Releasing leaves the face white; it doesn't go back to the green it had before the
        // press.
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
    // The two are the window and the bar. The buttons and the other parts belong to the bar, so
    // they don't count here.
    EXPECT_EQ(application.ComponentCount(), 2);
    // The bar goes as a child of the window and must also leave the list of its owner, which would
    // otherwise keep a dangling pointer. The test must not delete the bar itself.
    delete window;
    EXPECT_EQ(application.ComponentCount(), 0) << "nothing of the bar is left in the owner";
}

TEST_F(BarTest, BarsLeftAliveCanAllBeFreedBeforeTheirCodeGoes) {
    TApplication application(nullptr);
    auto* window = new TForm(&application);
    // The count is shared by all bars, so the two new ones are measured against what was there
    // before.
    const int before = ControlPanel::LiveCount();
    for (int i = 0; i < 2; ++i) {
        // A window shown twice makes a second bar under the same owner.
        auto* bar = new ControlPanel(&application, AnsiString(archivePath_));
        bar->SetParent(window);
        bar->SetBounds(0, 0, 1024, 96);
        bar->BuildLayout(10, false, true, 40, true, true);
    }
    EXPECT_EQ(ControlPanel::LiveCount(), before + 2);
    // FreeAll deletes bars that still have an owner and a parent, so both must lose them: the
    // application keeps one component and the window no controls.
    ControlPanel::FreeAll();
    EXPECT_EQ(ControlPanel::LiveCount(), 0);
    EXPECT_EQ(application.ComponentCount(), 1) << "only the window is left";
    EXPECT_EQ(window->ControlCount(), 0);
    delete window;
}

TEST_F(BarTest, ExtremeSizesAndSharesBuildEveryLayoutWithoutFault) {
    const struct {
        // The last row has the largest int as its share. A product such as 1024 * 2147483647 is
        // far beyond int, so sizes worked out from it must not overflow.
        int width, height, percent;
    } cases[] = {{0, 0, 40}, {1, 1, 40}, {30, 4, 10}, {1024, 96, std::numeric_limits<int>::max()}};
    for (const auto& c : cases) {
        // One bar goes through all 15 layouts, with and without speaker and clock. That makes 30
        // builds per size, each replacing the one before.
        auto bar = MakeBar(c.width, c.height);
        for (int type = 0; type < 15; ++type) {
            for (bool items : {false, true}) {
                bar->BuildLayout(type, items, items, c.percent, true, true);
                EXPECT_EQ(bar->RightPercent(), c.percent);
                bar->ShowFeedback(FeedbackPrawidlowe);
                bar->RestoreControls(true);
                for (int i = 0; i < bar->ControlCount(); ++i) {
                    // Taking margins from a bar of 0 by 0 or 1 by 1 could easily give a negative
                    // size, so the controls are checked after feedback has been shown and the
                    // controls restored.
                    EXPECT_GE(bar->Controls(i)->Width(), 0);
                    EXPECT_GE(bar->Controls(i)->Height(), 0);
                }
            }
        }
    }
}
