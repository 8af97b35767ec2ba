// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/InfoPanel.h"

#include "platform/ui/Forms.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"

#include <cmath>
#include <string>

namespace {

// Builds a summary panel with a fixed layout and fills it with training results. The constructor
// creates the labels and group boxes once and keeps the changeable labels in values_ under their
// Value index. ShowSummary later replaces only the captions of those labels, with FormatPercent
// writing the shares, and then shows the panel. MakeLabel and MakeGroup take an owner and a parent
// separately: the panel owns each control, while the parent decides from where its position is
// measured.
constexpr int kWidth = 457;
constexpr int kHeight = 230;

// A label in the dialog's one font; values are bold in the window-text colour. Labels
// size themselves to their texts (the designed sizes are what that gave with the
// original font), so no text is cut off whatever font the name resolves to.
TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char* utf8Text, int left, int top,
                  bool bold) {
    auto* label = new TLabel(owner);
    label->SetParent(parent);
    // The parent's font is switched off first, so that the name, height and colour set below
    // belong to this label alone.
    label->SetParentFont(false);
    label->Font()->SetName("MS Sans Serif");
    label->Font()->SetHeight(-11);
    if (bold) {
        label->Font()->SetColor(clWindowText);
        label->Font()->SetStyle({fsBold});
    }
    // The captions are UTF-8 literals with Polish letters, so they are converted rather than
    // assigned as plain characters.
    label->SetCaption(AnsiString::FromUtf8(utf8Text));
    label->SetLeft(left);
    label->SetTop(top);
    return label;
}

TGroupBox* MakeGroup(TComponent* owner, TWinControl* parent, const char* utf8Caption, int left,
                     int top, int width, int height, int tabOrder) {
    auto* box = new TGroupBox(owner);
    box->SetParent(parent);
    box->SetParentFont(false);
    box->Font()->SetName("MS Sans Serif");
    box->Font()->SetHeight(-11);
    box->SetCaption(AnsiString::FromUtf8(utf8Caption));
    box->SetBounds(left, top, width, height);
    box->SetTabOrder(tabOrder);
    return box;
}

} // namespace

InfoPanel::InfoPanel(TComponent* owner) : TPanel(owner) {
    int left = 0;
    int top = 0;
    // Without a Screen object the panel is placed at 0, 0.
    if (Screen) {
        left = (Screen->Width() - kWidth) / 2;
        // The place is computed once, here. The bottom edge stays 13 percent of the screen height
        // above the screen's: on 1920 x 1080 the top is 1080 - 230 - 140.4, truncated to 709, and
        // the left is 731.
        top = static_cast<int>(std::trunc(Screen->Height() - kHeight - 0.13 * Screen->Height()));
    }
    SetBounds(left, top, kWidth, kHeight);

    // The label is both placed and stored under its index, which is how ShowSummary finds it
    // again. The parameters left and top hide the panel's own position above.
    auto value = [this](Value which, TWinControl* parent, int left, int top) {
        values_[which] = MakeLabel(this, parent, "Data", left, top, true);
    };

    MakeLabel(this, this, "Trening - podsumowanie", 8, 8, true);
    MakeLabel(this, this, "Data", 32, 40, false);
    value(DateValue, this, 128, 40);
    MakeLabel(this, this, "Czas trwania", 32, 64, false);
    value(DurationValue, this, 128, 64);
    MakeLabel(this, this, "min", 184, 64, false);
    MakeLabel(this, this, "Czas do końca", 232, 64, false);
    value(TimeLeftValue, this, 328, 64);
    MakeLabel(this, this, "min", 384, 64, false);
    MakeLabel(this, this, "Liczba powtórzeń prezentacji dźwiękowej", 30, 208, false);
    value(SoundRepeatsValue, this, 260, 208);

    // Children of a box are placed relative to it: left 104 in this box plus its own 24 gives 128,
    // the column of the date and duration values above.
    levelBox_ = MakeGroup(this, this, "Poziom", 24, 88, 185, 57, 1);
    MakeLabel(this, levelBox_, "początkowy", 8, 16, false);
    MakeLabel(this, levelBox_, "aktualny", 8, 36, false);
    value(LevelStartValue, levelBox_, 104, 16);
    value(LevelStopValue, levelBox_, 104, 36);

    answersBox_ = MakeGroup(this, this, "Odpowiedzi", 232, 88, 205, 105, 2);
    struct Row {
        const char* caption;
        int top;
        Value count;
        Value percent;
    };
    // Each row ties a count to its share, so that the two labels on one line cannot be paired
    // wrongly in the loop.
    const Row rows[] = {
        {"prawidłowe", 16, CorrectValue, CorrectPercentValue},
        {"błędne", 32, IncorrectValue, IncorrectPercentValue},
        {"przekr. czasu", 48, TimeExpValue, TimeExpPercentValue},
    };
    for (const Row& row : rows) {
        MakeLabel(this, answersBox_, row.caption, 8, row.top, false);
        value(row.count, answersBox_, 88, row.top);
        // The brackets and the percent sign are separate fixed labels, so the value between them
        // is set to the bare number.
        MakeLabel(this, answersBox_, "(", 120, row.top, false);
        value(row.percent, answersBox_, 126, row.top);
        MakeLabel(this, answersBox_, "%)", 170, row.top, false);
    }
    MakeLabel(this, answersBox_, "Liczba poprawek", 8, 80, false);
    value(CorrectionsValue, answersBox_, 96, 80);
}

InfoPanel::~InfoPanel() = default;

TLabel* InfoPanel::ValueLabel(int value) const {
    // The test is made on the signed value, before the cast would turn a negative index into a
    // huge one. ValueCount is the array's size and therefore already out of range.
    if (value < 0 || value >= ValueCount) return nullptr;
    return values_[static_cast<std::size_t>(value)];
}

// The input is a whole number, so the decimals are always 00. The digits are collected from the
// right and the separators then inserted from the left: 1234567 gives 1,234,567.00 where the
// settings use a comma and a point.
AnsiString InfoPanel::FormatPercent(long long value) {
    const TFormatSettings& settings = FormatSettings();
    const bool negative = value < 0;
    // Digits of the magnitude, taken without negating (the smallest value has none).
    std::string digits;
    // The body runs at least once, so that 0 yields the digit 0 instead of an empty text.
    do {
        // The remainder of a negative number is zero or negative, so each digit loses its sign
        // separately: -45 gives -5 and then -4, collected as 45.
        const long long digit = value % 10;
        digits.insert(digits.begin(), static_cast<char>('0' + (digit < 0 ? -digit : digit)));
        value /= 10;
    } while (value != 0);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator precedes a digit when the digits still to write are a multiple of three: in
        // 1234 that is at i = 1, with 3 left. The test i > 0 prevents a leading separator in 123.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += settings.ThousandSeparator;
        grouped += digits[i];
    }
    return AnsiString((negative ? "-" : "") + grouped + settings.DecimalSeparator + "00");
}

void InfoPanel::ShowSummary(const TRN_RESULTS& results, TDateTime trainingTime) {
    auto set = [this](Value which, const AnsiString& text) {
        if (TLabel* label = values_[which]) label->SetCaption(text);
    };
    set(DateValue, DateToStr(results.StartTime));
    set(DurationValue, TimeToStr(results.WorkTime));
    set(TimeLeftValue, TimeToStr(trainingTime.Val - results.WorkTime));
    set(LevelStartValue, AnsiString::FromInt(results.LevelStart));
    set(LevelStopValue, AnsiString::FromInt(results.LevelStop));
    set(SoundRepeatsValue, AnsiString::FromInt(results.SoundRepeats));
    set(CorrectionsValue, AnsiString::FromInt(results.Corrections));
    set(CorrectValue, AnsiString::FromInt(results.Correct));
    set(IncorrectValue, AnsiString::FromInt(results.Incorrect));
    set(TimeExpValue, AnsiString::FromInt(results.TimeExp));

    // 64-bit: count * 100 of a 32-bit count must not overflow.
    const long long correct = results.Correct;
    // The shares are taken from the sum of the three counts and truncated, so they can add up to
    // less than 100: counts of 1, 1 and 1 give 33 each.
    const long long incorrect = results.Incorrect;
    const long long timeExp = results.TimeExp;
    long long total = correct + incorrect + timeExp;
    // When all counts are 0, dividing by 1 shows every share as 0 instead of dividing by zero.
    if (total == 0) total = 1;
    set(CorrectPercentValue, FormatPercent(correct * 100 / total));
    set(IncorrectPercentValue, FormatPercent(incorrect * 100 / total));
    set(TimeExpPercentValue, FormatPercent(timeExp * 100 / total));
    // The panel is shown last, when the labels already carry the new texts.
    SetVisible(true);
}
