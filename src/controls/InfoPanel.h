// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "module/TivornRecords.h"
#include "platform/time/DateTime.h"
#include "platform/ui/TPanel.h"

#include <array>

class TGroupBox;
class TLabel;

/// The training summary shown while the exercise is paused: date, working time, time
/// left, starting and current level, the answers with their shares in percent, the
/// corrections and the repeated sound presentations. 457 x 230, placed from the screen
/// size; every control at a fixed place.
class InfoPanel : public TPanel {
public:
    /// The value labels, each starting with the text "Data".
    enum Value {
        DateValue,
        DurationValue,
        TimeLeftValue,
        SoundRepeatsValue,
        LevelStartValue,
        LevelStopValue,
        CorrectValue,
        IncorrectValue,
        TimeExpValue,
        CorrectPercentValue,
        IncorrectPercentValue,
        TimeExpPercentValue,
        CorrectionsValue,
        ValueCount
    };

    /// Builds every control; leaves parent and visibility to the caller.
    explicit InfoPanel(TComponent* owner);
    ~InfoPanel() override;
    InfoPanel(const InfoPanel&) = delete;
    InfoPanel& operator=(const InfoPanel&) = delete;

    AnsiString ClassName() const override { return "InfoPanel"; }

    /// Fills every value from `results` (percentages truncated, written "#,##0.00"),
    /// the time left being `trainingTime` - WorkTime; then makes the panel visible.
    void ShowSummary(const TRN_RESULTS& results, TDateTime trainingTime);

    /// The value label of `value` (null outside the enumeration).
    TLabel* ValueLabel(int value) const;
    TGroupBox* LevelBox() const { return levelBox_; }
    TGroupBox* AnswersBox() const { return answersBox_; }

    /// `value` written with the pattern "#,##0.00" in the platform's separators.
    static AnsiString FormatPercent(long long value);

private:
    std::array<TLabel*, ValueCount> values_{};
    TGroupBox* levelBox_ = nullptr;
    TGroupBox* answersBox_ = nullptr;
};
