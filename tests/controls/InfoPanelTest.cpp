// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/InfoPanel.h"
#include "ControlsFixture.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"

#include <cstring>
#include <limits>

namespace {

// Checks where InfoPanel places itself and its labels, and which texts ShowSummary derives from a
// training record. The global Screen is swapped for one of a chosen size, so the panel's position
// doesn't depend on the machine. Record supplies a partly filled TRN_RESULTS that tests complete
// before passing it to ShowSummary, and Text and LabelWithText read the labels back. The
// percentage format is also tested without a panel.
class SizedScreen : public TScreen {
public:
    SizedScreen(int width, int height) : TScreen(nullptr), width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }

private:
    int width_;
    int height_;
};

// Puts a screen of the given size in place of the screen object while it lives.
class ScopedScreen {
public:
    // The old pointer is saved in the initialiser list, before the body overwrites Screen.
    ScopedScreen(int width, int height) : screen_(width, height), previous_(Screen) {
        Screen = &screen_;
    }
    // The destructor's body runs before the members are destroyed, so Screen never points at a
    // dead screen_.
    ~ScopedScreen() { Screen = previous_; }

private:
    SizedScreen screen_;
    TScreen* previous_;
};

TRN_RESULTS Record() {
    TRN_RESULTS r;
    // Clearing the record makes the counts that are not set here, such as Correct, Incorrect and
    // TimeExp, start at 0.
    std::memset(&r, 0, sizeof r);
    // A date is a number of whole days and a time a fraction of a day, so their sum is one moment:
    // 9:30 adds 9.5 / 24 of a day.
    r.StartTime = EncodeDate(2026, 12, 23) + EncodeTime(9, 30, 0, 0);
    r.WorkTime = EncodeTime(0, 12, 34, 0);
    r.LevelStart = 3;
    r.LevelStop = 5;
    r.SoundRepeats = 0;
    r.Corrections = 4;
    return r;
}

// The label is dereferenced unchecked, so the value must be a real one; ValueLabel gives nullptr
// for an index outside the range.
AnsiString Text(const InfoPanel& panel, InfoPanel::Value value) {
    return panel.ValueLabel(value)->Caption();
}

// Only the direct children are searched. Labels inside a group box are found by passing that box
// as the parent. If several labels have the text, the first in control order is returned.
TLabel* LabelWithText(TWinControl* parent, const char* utf8) {
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(parent->Controls(i)))
            if (label->Caption() == AnsiString::FromUtf8(utf8)) return label;
    return nullptr;
}

} // namespace

TEST(InfoPanel, SitsCentredThirteenPercentAboveTheBottomOfTheScreen) {
    // On 800 by 600 the left edge is (800 - 457) / 2 = 171.5, cut to 171, and the top is 600 - 230
    // - 78 = 292. On 1080 lines, 13 percent is 140.4 and 850 - 140.4 = 709.6 gives 709, so the
    // fraction is dropped after the subtraction and not rounded.
    const struct {
        int width, height, left, top;
    } cases[] = {{800, 600, 171, 292}, {1024, 768, 283, 438}, {1920, 1080, 731, 709}};
    for (const auto& c : cases) {
        // The screen must be in place before the panel is made, because the panel already has its
        // position once it is constructed.
        ScopedScreen screen(c.width, c.height);
        InfoPanel panel(nullptr);
        EXPECT_EQ(panel.Left(), c.left) << c.width;
        EXPECT_EQ(panel.Top(), c.top) << c.width;
        EXPECT_EQ(panel.Width(), 457);
        EXPECT_EQ(panel.Height(), 230);
    }
}

TEST(InfoPanel, EveryLabelHasItsPlaceAndStyle) {
    InfoPanel panel(nullptr);
    const struct {
        const char* text;
        int left, top;
        bool bold;
    } onPanel[] = {
        {"Trening - podsumowanie", 8, 8, true},
        {"Data", 32, 40, false},
        {"Czas trwania", 32, 64, false},
        {"Czas do końca", 232, 64, false},
        {"Liczba powtórzeń prezentacji dźwiękowej", 30, 208, false},
    };
    for (const auto& c : onPanel) {
        // The value labels also read "Data" until a summary is shown, so for that text the heading
        // has to come before them in the panel's control order.
        TLabel* label = LabelWithText(&panel, c.text);
        EXPECT_NE(label, nullptr) << c.text;
        if (label == nullptr) continue;
        EXPECT_EQ(label->Left(), c.left) << c.text;
        EXPECT_EQ(label->Top(), c.top) << c.text;
        EXPECT_EQ(label->Font()->Style().Contains(fsBold), c.bold) << c.text;
        EXPECT_EQ(label->Font()->Name(), "MS Sans Serif");
        EXPECT_EQ(label->Font()->Height(), -11);
        EXPECT_FALSE(label->ParentFont());
    }
    TGroupBox* level = panel.LevelBox();
    TGroupBox* answers = panel.AnswersBox();
    EXPECT_EQ(level->Caption(), "Poziom");
    // TRect serves here only as four numbers to compare at once. The last two are width and
    // height, not the right and bottom edges.
    EXPECT_EQ((TRect{level->Left(), level->Top(), level->Width(), level->Height()}),
              (TRect{24, 88, 185, 57}));
    EXPECT_EQ(level->TabOrder(), 1);
    EXPECT_EQ(answers->Caption(), "Odpowiedzi");
    EXPECT_EQ((TRect{answers->Left(), answers->Top(), answers->Width(), answers->Height()}),
              (TRect{232, 88, 205, 105}));
    EXPECT_EQ(answers->TabOrder(), 2);
    ASSERT_NE(LabelWithText(level, "początkowy"), nullptr);
    EXPECT_EQ(LabelWithText(level, "aktualny")->Top(), 36);
    EXPECT_EQ(LabelWithText(answers, "przekr. czasu")->Top(), 48);
    EXPECT_EQ(LabelWithText(answers, "Liczba poprawek")->Top(), 80);

    // Positions are relative to the parent. The label at 88, 16 in the answers box, which itself
    // sits at 232, 88, is therefore at 320, 104 on the panel.
    const struct {
        InfoPanel::Value value;
        TWinControl* parent;
        int left, top;
    } values[] = {
        {InfoPanel::DateValue, &panel, 128, 40},
        {InfoPanel::DurationValue, &panel, 128, 64},
        {InfoPanel::TimeLeftValue, &panel, 328, 64},
        {InfoPanel::SoundRepeatsValue, &panel, 260, 208},
        {InfoPanel::LevelStartValue, level, 104, 16},
        {InfoPanel::LevelStopValue, level, 104, 36},
        {InfoPanel::CorrectValue, answers, 88, 16},
        {InfoPanel::IncorrectValue, answers, 88, 32},
        {InfoPanel::TimeExpValue, answers, 88, 48},
        {InfoPanel::CorrectPercentValue, answers, 126, 16},
        {InfoPanel::IncorrectPercentValue, answers, 126, 32},
        {InfoPanel::TimeExpPercentValue, answers, 126, 48},
        {InfoPanel::CorrectionsValue, answers, 96, 80},
    };
    for (const auto& v : values) {
        TLabel* label = panel.ValueLabel(v.value);
        EXPECT_NE(label, nullptr) << v.value;
        if (label == nullptr) continue;
        EXPECT_EQ(label->Parent(), v.parent) << v.value;
        EXPECT_EQ(label->Left(), v.left) << v.value;
        EXPECT_EQ(label->Top(), v.top) << v.value;
        EXPECT_EQ(label->Caption(), "Data");
        EXPECT_TRUE(label->Font()->Style().Contains(fsBold));
        EXPECT_EQ(label->Font()->Color(), clWindowText);
    }
    // ValueCount is one past the last value. An index just outside the range on either side must
    // give nullptr and not read beyond the labels.
    EXPECT_EQ(panel.ValueLabel(InfoPanel::ValueCount), nullptr);
    EXPECT_EQ(panel.ValueLabel(-1), nullptr);
}

TEST(InfoPanel, ShowSummaryFillsEveryValueAndShowsThePanel) {
    InfoPanel panel(nullptr);
    // The panel is hidden first, so that being visible afterwards can only come from ShowSummary.
    panel.SetVisible(false);
    TRN_RESULTS r = Record();
    r.Correct = 7;
    r.Incorrect = 2;
    r.TimeExp = 1;
    r.SoundRepeats = 2;
    // The second argument is the whole time allowed, and the time left is what remains after the
    // work time: 20:00 - 12:34 = 07:26.
    panel.ShowSummary(r, EncodeTime(0, 20, 0, 0));
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(Text(panel, InfoPanel::DateValue), "23.12.2026");
    EXPECT_EQ(Text(panel, InfoPanel::DurationValue), "00:12:34");
    EXPECT_EQ(Text(panel, InfoPanel::TimeLeftValue), "00:07:26");
    EXPECT_EQ(Text(panel, InfoPanel::LevelStartValue), "3");
    EXPECT_EQ(Text(panel, InfoPanel::LevelStopValue), "5");
    EXPECT_EQ(Text(panel, InfoPanel::SoundRepeatsValue), "2");
    EXPECT_EQ(Text(panel, InfoPanel::CorrectionsValue), "4");
    EXPECT_EQ(Text(panel, InfoPanel::CorrectValue), "7");
    EXPECT_EQ(Text(panel, InfoPanel::IncorrectValue), "2");
    EXPECT_EQ(Text(panel, InfoPanel::TimeExpValue), "1");
    // The shares are taken of all answers together, 7 + 2 + 1 = 10, which gives 70, 20 and 10
    // percent.
    EXPECT_EQ(Text(panel, InfoPanel::CorrectPercentValue), "70,00");
    EXPECT_EQ(Text(panel, InfoPanel::IncorrectPercentValue), "20,00");
    EXPECT_EQ(Text(panel, InfoPanel::TimeExpPercentValue), "10,00");
    // The value labels size themselves to their texts.
    TLabel probe(nullptr);
    // The width of a text depends on the fonts installed, so a second label with the same font and
    // text supplies the expected value in place of a fixed number.
    probe.Font()->Assign(*panel.ValueLabel(InfoPanel::DurationValue)->Font());
    probe.SetCaption("00:12:34");
    EXPECT_EQ(panel.ValueLabel(InfoPanel::DurationValue)->Width(), probe.Width());
}

TEST(InfoPanel, PercentagesAreTruncatedSharesWithTwoZeroDecimals) {
    // Each share is cut to a whole percent, so 1 of 3 gives 33 and three such shares add up to 99.
    // With no answers at all the shares are 0 and nothing is divided by zero. The last two rows
    // need arithmetic wider than int: 2147483647 * 100 and 2000000000 + 2000000000 both exceed it.
    const struct {
        int correct, incorrect, timeExp;
        const char* shares[3];
    } cases[] = {
        {0, 0, 0, {"0,00", "0,00", "0,00"}},
        {1, 1, 1, {"33,00", "33,00", "33,00"}},
        {2, 1, 0, {"66,00", "33,00", "0,00"}},
        {1, 0, 0, {"100,00", "0,00", "0,00"}},
        {0, 0, 3, {"0,00", "0,00", "100,00"}},
        {std::numeric_limits<int>::max(), 0, 0, {"100,00", "0,00", "0,00"}},
        {2000000000, 2000000000, 0, {"50,00", "50,00", "0,00"}},
    };
    // One panel serves all rows, so each summary must also overwrite the texts of the one before.
    InfoPanel panel(nullptr);
    for (const auto& c : cases) {
        TRN_RESULTS r = Record();
        r.Correct = c.correct;
        r.Incorrect = c.incorrect;
        r.TimeExp = c.timeExp;
        panel.ShowSummary(r, EncodeTime(0, 20, 0, 0));
        EXPECT_EQ(Text(panel, InfoPanel::CorrectPercentValue), c.shares[0]) << c.correct;
        EXPECT_EQ(Text(panel, InfoPanel::IncorrectPercentValue), c.shares[1]) << c.correct;
        EXPECT_EQ(Text(panel, InfoPanel::TimeExpPercentValue), c.shares[2]) << c.correct;
    }
}

TEST(InfoPanel, ANegativeTimeLeftIsShownAsTheTimeFormatGivesIt) {
    InfoPanel panel(nullptr);
    TRN_RESULTS r = Record();
    r.WorkTime = EncodeTime(0, 22, 0, 0);
    panel.ShowSummary(r, EncodeTime(0, 20, 0, 0));
    // The work time of 22 minutes exceeds the 20 allowed, which leaves minus two minutes. The time
    // format shows no sign, so the label reads the same as for two minutes left.
    EXPECT_EQ(Text(panel, InfoPanel::TimeLeftValue), TimeToStr(-EncodeTime(0, 2, 0, 0)));
    EXPECT_EQ(Text(panel, InfoPanel::TimeLeftValue), "00:02:00");
}

TEST(InfoPanel, PercentFormatGroupsThousandsWithTheLocaleSeparators) {
    EXPECT_EQ(InfoPanel::FormatPercent(0), "0,00");
    EXPECT_EQ(InfoPanel::FormatPercent(999), "999,00");
    // The thousands separator is the single byte A0, a no-break space. The literal is split after
    // it because a hex escape takes in every hex digit that follows, so the digits 234 would
    // otherwise become part of the escape.
    EXPECT_EQ(InfoPanel::FormatPercent(1234), "1\xA0"
                                              "234,00");
    // Groups are counted from the right, so 1234567 splits into 1, 234 and 567, and the minus sign
    // stands directly before the first group.
    EXPECT_EQ(InfoPanel::FormatPercent(-1234567), "-1\xA0"
                                                  "234\xA0"
                                                  "567,00");
    // The smallest long long has no positive counterpart in its own type, so the digits can't be
    // had by simply negating the number.
    EXPECT_EQ(InfoPanel::FormatPercent(std::numeric_limits<long long>::min()), "-9\xA0"
                                                                               "223\xA0"
                                                                               "372\xA0"
                                                                               "036\xA0"
                                                                               "854\xA0"
                                                                               "775\xA0"
                                                                               "808,00");
}
