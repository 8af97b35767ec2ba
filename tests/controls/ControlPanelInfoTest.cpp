// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlsFixture.h"
#include "controls/ControlPanel.h"
#include "platform/ui/TLabel.h"

#include <memory>

namespace {

// Pins down the information panel of the bar: names, colours, positions and fonts of its labels,
// and which of them a mode shows. Fields are numbered from 1; fields 1 to 6 pair a caption with a
// value, while field 7 is a lone large number. Build fixes the window size and the mode before it
// runs the layout, because the layout reads both. The tests then reach the labels through
// InfoCaptionLabel and InfoValueLabel and compare them with tables indexed by field minus one.
const char* const kCaptionNames[6] = {"LabelNazwa",       "LabelCzasMiniony", "LabelCzasPozostaly",
                                      "LabelPoziomTrudn", "LabelPoprawne",    "LabelBledne"};
const char* const kValueNames[7] = {"LabelModuleName", "LabelTimeExpired", "LabelTimeLeft",
                                    "LabelLevel",      "LabelCorrect",     "LabelFailed",
                                    "LabelLevelNumber"};

// Each bar is as wide as its window and sits at the window's foot, so one width argument sets
// both.
class InfoFieldsTest : public ControlsTest {
protected:
    /// Layout 10 on a bar of `width` x `height` in a window `windowHeight` high.
    std::unique_ptr<ControlPanel> Build(int mode, int width = 1024, int height = 96,
                                        int windowHeight = 768) {
        // The window gets its size before the layout runs, since row spacing and fonts are chosen
        // by window height.
        SetFormSize(width, windowHeight);
        auto bar = std::make_unique<ControlPanel>(nullptr, AnsiString(MissingPath()));
        bar->SetParent(Form());
        bar->SetBounds(0, windowHeight - height, width, height);
        // Must precede BuildLayout: a mode set afterwards waits for the next layout, and mode 0
        // would build no panel at all.
        bar->SetInfoMode(mode);
        bar->BuildLayout(10, false, true, 40, true, true);
        return bar;
    }
};

// Which of the thirteen labels are visible, in the order caption 1..6, value 1..7.
std::vector<bool> Visibility(const ControlPanel& bar) {
    // Caption f lands at index f - 1 and value f at f + 5, so the large number, value 7, is entry
    // 12. The labels are dereferenced unchecked: call this only on a bar whose panel is complete.
    std::vector<bool> v;
    for (int f = 1; f <= 6; ++f)
        v.push_back(bar.InfoCaptionLabel(f)->Visible());
    for (int f = 1; f <= 7; ++f)
        v.push_back(bar.InfoValueLabel(f)->Visible());
    return v;
}

} // namespace

TEST_F(InfoFieldsTest, ThePanelAndItsThirteenLabelsAreNamedAndColouredByField) {
    auto bar = Build(2);
    TPanel* panel = bar->InfoFieldsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "PanelInfo");
    EXPECT_EQ(panel->Owner(), bar.get());
    EXPECT_EQ(panel->Parent(), bar.get());
    EXPECT_EQ(panel->Color(), 0xD1A883u);
    EXPECT_EQ(panel->Font()->Name(), "Arial");
    // In the VCL, a control whose caption still equals its old name takes over the new one, so
    // naming the panel could otherwise print PanelInfo across it.
    EXPECT_TRUE(panel->Caption().IsEmpty());
    EXPECT_EQ(panel->BevelInner(), bvLowered);
    EXPECT_EQ(panel->BevelOuter(), bvNone);
    EXPECT_EQ(panel->BevelWidth(), 1);
    EXPECT_EQ(panel->Left(), 8);
    EXPECT_EQ(panel->Top(), 8);
    EXPECT_EQ(panel->Height(), 96 - 16);
    EXPECT_TRUE(panel->Visible());
    // Six captions and seven values, all owned by the panel and so deleted with it.
    EXPECT_EQ(panel->ComponentCount(), 13);

    const char* captions[6] = {
        "Moduł:",         "Czas pracy:", "Czas do końca:", "Poziom trudności:",
        "Odp. poprawne:", "Odp. błędne:"};
    const int valueLefts[7] = {60, 100, 100, 136, 136, 136, 4};
    const TColor valueColours[7] = {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000,
                                    0x008000, 0x0000FF, 0xFF0000};
    for (int f = 1; f <= 7; ++f) {
        TLabel* value = bar->InfoValueLabel(f);
        EXPECT_NE(value, nullptr) << f;
        if (value == nullptr) continue;
        EXPECT_EQ(value->Name(), kValueNames[f - 1]);
        EXPECT_EQ(value->Owner(), panel);
        EXPECT_EQ(value->Parent(), panel);
        EXPECT_TRUE(value->Caption().IsEmpty());
        EXPECT_EQ(value->Left(), valueLefts[f - 1]) << f;
        EXPECT_EQ(value->Font()->Color(), valueColours[f - 1]) << f;
        // Values keep a fixed width, so a new text cannot resize them; captions fit themselves to
        // their wording.
        EXPECT_FALSE(value->AutoSize());
        // Field 7 has no caption, and its width follows another rule than the one checked at the
        // end of this loop.
        if (f == 7) break;
        TLabel* caption = bar->InfoCaptionLabel(f);
        EXPECT_NE(caption, nullptr) << f;
        if (caption == nullptr) continue;
        EXPECT_EQ(caption->Name(), kCaptionNames[f - 1]);
        EXPECT_EQ(caption->Caption(), AnsiString::FromUtf8(captions[f - 1]));
        EXPECT_EQ(caption->Left(), 8);
        EXPECT_EQ(caption->Top(), value->Top());
        EXPECT_TRUE(caption->AutoSize());
        EXPECT_EQ(caption->Font()->Color(), clWindowText) << "captions keep the default colour";
        // The value runs to 2 pixels short of the panel's right edge: in a panel of 170, a left of
        // 136 leaves 32.
        EXPECT_EQ(value->Width(), panel->Width() - value->Left() - 2);
    }
    EXPECT_EQ(bar->InfoCaptionLabel(7), nullptr);
}

TEST_F(InfoFieldsTest, ThePanelWidthFollowsTheBarWidthInBands) {
    // The width is divided by 5 up to 800, by 6 up to 1024, by 7 up to 1280 and by 8 beyond,
    // rounding down. At 801 that is 133, so the panel gets narrower just past each limit; the
    // pairs sit on both sides of each step.
    const struct {
        int width;
        int panelWidth;
    } cases[] = {{640, 128},  {800, 160},  {801, 133},  {1024, 170},
                 {1025, 146}, {1280, 182}, {1281, 160}, {1600, 200}};
    for (const auto& c : cases) {
        auto bar = Build(2, c.width);
        EXPECT_EQ(bar->InfoFieldsPanel()->Width(), c.panelWidth) << c.width;
    }
}

TEST_F(InfoFieldsTest, RowsAndFontsFollowTheWindowHeight) {
    // Heights 600 and 768 are the last ones of their band, and 601 and 769 the first of the next:
    // a small Arial, then MS Sans Serif, then the same in bold.
    const struct {
        int windowHeight;
        int barHeight;
        const char* font;
        int size;
        bool bold;
    } cases[] = {
        {600, 75, "Arial", 7, false},          {601, 75, "MS Sans Serif", 8, false},
        {768, 96, "MS Sans Serif", 8, false},  {769, 96, "MS Sans Serif", 8, true},
        {1024, 128, "MS Sans Serif", 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowHeight);
        auto bar = Build(2, 1024, c.barHeight, c.windowHeight);
        const int CH = bar->ClientHeight();
        const int P = bar->InfoFieldsPanel()->Height();
        for (int f = 1; f <= 6; ++f) {
            const int k = f - 1;
            // With P = 80 the two lower bands step by 80 / 7 + 1 = 12. The upper band multiplies
            // before dividing, which spreads the remainder: row 3 is 240 / 7 = 34 below the first,
            // not 3 * 11 = 33.
            const int top = c.windowHeight <= 600   ? CH / 64 + k * (P / 7 + 1)
                            : c.windowHeight <= 768 ? CH / 32 + k * (P / 7 + 1)
                                                    : CH / 16 + (k * P) / 7;
            for (TLabel* label : {bar->InfoCaptionLabel(f), bar->InfoValueLabel(f)}) {
                EXPECT_EQ(label->Top(), top) << f;
                EXPECT_EQ(label->Font()->Name(), c.font);
                EXPECT_EQ(label->Font()->Size(), c.size);
                EXPECT_EQ(label->Font()->Style().Contains(fsBold), c.bold);
            }
        }
        TLabel* number = bar->InfoValueLabel(InfoLevelNumber);
        EXPECT_EQ(number->Font()->Name(), "Arial");
        // Four times the row font: 28 in the smallest band and 32 in the others, and bold in all
        // of them.
        EXPECT_EQ(number->Font()->Size(), 4 * c.size);
        EXPECT_TRUE(number->Font()->Style().Contains(fsBold));
        EXPECT_EQ(number->Alignment(), taCenter);
        EXPECT_EQ(number->Width(), bar->InfoFieldsPanel()->Width() - 8);
        EXPECT_EQ(number->Top(), P / 2 - number->Height() / 2);
        // The single-line height of the big font, kept after sizing was turned off.
        TLabel probe(nullptr);
        probe.Font()->Assign(*number->Font());
        EXPECT_EQ(number->Height(), probe.Height());
    }
}

TEST_F(InfoFieldsTest, ModesChooseWhichLabelsShow) {
    const std::vector<bool> none(13, false);
    std::vector<bool> levelOnly(13, false);
    // Entry 12 is the large number. Mode 1 shows it alone, mode 2 shows everything else.
    levelOnly[12] = true;
    std::vector<bool> all(13, true);
    all[12] = false;
    const struct {
        int mode;
        std::vector<bool> visible;
    } cases[] = {{1, levelOnly}, {-1, levelOnly}, {2, all}};
    for (const auto& c : cases) {
        auto bar = Build(c.mode);
        // A mode of -1 is stored as 1, so it has to behave like mode 1 from there on.
        EXPECT_EQ(bar->InfoMode(), c.mode == -1 ? 1 : c.mode);
        EXPECT_TRUE(bar->InfoFieldsPanel()->Visible());
        EXPECT_EQ(Visibility(*bar), c.visible) << c.mode;
    }
    auto bar = Build(2);
    // ApplyInfoMode works at once on labels already built. Here 0 hides the labels and leaves the
    // panel, unlike a layout built with mode 0, which has no panel.
    bar->ApplyInfoMode(0);
    EXPECT_EQ(Visibility(*bar), none);
    EXPECT_TRUE(bar->InfoFieldsPanel()->Visible());
    bar->ApplyInfoMode(7);
    EXPECT_EQ(Visibility(*bar), none) << "an unknown mode changes nothing";
    bar->ApplyInfoMode(1);
    EXPECT_EQ(Visibility(*bar), levelOnly);
}

TEST_F(InfoFieldsTest, ModeZeroBuildsNoPanelAndTextsGoNowhere) {
    auto bar = Build(0);
    EXPECT_FALSE(bar->ShowInfo());
    EXPECT_EQ(bar->InfoFieldsPanel(), nullptr);
    bar->SetInfoText(InfoLevel, "3");
    // Applying a mode switches labels on and off but never creates them, so without a panel this
    // does nothing.
    bar->ApplyInfoMode(2);
    EXPECT_EQ(bar->InfoValueLabel(InfoLevel), nullptr);
    bar->SetInfoMode(1);
    EXPECT_EQ(bar->InfoFieldsPanel(), nullptr) << "the mode counts from the next layout";
    bar->BuildLayout(10, false, false, 30, true, true);
    EXPECT_NE(bar->InfoFieldsPanel(), nullptr);
}

TEST_F(InfoFieldsTest, SetInfoTextWritesTheValueLabelOfItsField) {
    auto bar = Build(2);
    // All seven are written before any is read, so a text landing in the wrong field shows up as a
    // mismatch.
    for (int f = 1; f <= 7; ++f)
        bar->SetInfoText(f, AnsiString("v") + AnsiString::FromInt(f));
    for (int f = 1; f <= 7; ++f)
        EXPECT_EQ(bar->InfoValueLabel(f)->Caption(), AnsiString("v") + AnsiString::FromInt(f));
    for (int f = 1; f <= 6; ++f)
        EXPECT_NE(bar->InfoCaptionLabel(f)->Caption(), AnsiString("v") + AnsiString::FromInt(f));
    for (int field : {0, 8, -1})
        bar->SetInfoText(field, "x");
    for (int f = 1; f <= 7; ++f)
        EXPECT_NE(bar->InfoValueLabel(f)->Caption(), "x");
}

TEST_F(InfoFieldsTest, PiecesBuiltOutsideALayoutNeedThePanelFirst) {
    ControlPanel bar(nullptr, AnsiString(MissingPath()));
    bar.SetBounds(0, 0, 1024, 96);
    // Without a panel to hold it the field is dropped, not kept for later: it has to be added
    // again after CreateInfoPanel.
    bar.AddInfoField(InfoLevel, "x");
    EXPECT_EQ(bar.InfoValueLabel(InfoLevel), nullptr);
    bar.CreateInfoPanel();
    bar.AddInfoField(InfoLevel, "Poziom:");
    bar.AddInfoField(9, "nothing");
    ASSERT_NE(bar.InfoCaptionLabel(InfoLevel), nullptr);
    EXPECT_EQ(bar.InfoCaptionLabel(InfoLevel)->Caption(), "Poziom:");
    // Just one field exists here, so the mode is not applied and the caption stays visible.
    bar.ApplyInfoMode(0);
    EXPECT_TRUE(bar.InfoCaptionLabel(InfoLevel)->Visible()) << "acts only with all thirteen";
}
