// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/TrainingOrder.h"

// Compares two trainings by one chosen value. Numeric keys are read through Number as doubles, so
// a single comparison serves times, levels, counts and scores, while the two text keys are
// compared within Compare and get 0 from Number. The direction is applied last, to the finished
// result.
double TrainingOrder::Number(const TrainingRecord& t, Key key) {
    switch (key) {
    case Key::Start:
        return t.startTime;
    case Key::WorkTime:
        return t.workTime;
    case Key::LevelStart:
        return t.levelStart;
    case Key::LevelStop:
        return t.levelStop;
    case Key::Correct:
        return t.correct;
    case Key::Incorrect:
        return t.incorrect;
    case Key::Total:
        return t.total;
    case Key::Corrections:
        return t.corrections;
    case Key::TimeOuts:
        return t.timeExp;
    case Key::Score:
        return t.score;
    case Key::AverageTime:
        return t.avgTime;
    case Key::EndedByUser:
        return t.usrBreak ? 1 : 0;
    case Key::CorrectShare:
        // Without tasks there is no share: such trainings come before every share.
        return t.total > 0 ? t.CorrectShare() : -1.0;
    case Key::Note:
    case Key::Workstation:
        return 0;
    }
    return 0;
}

int TrainingOrder::Compare(const TrainingRecord& a, const TrainingRecord& b) const {
    int rising = 0;
    if (key == Key::Note || key == Key::Workstation) {
        // By code unit, as the store compares text (binary, not by a language's rules).
        const QString& x = key == Key::Note ? a.note : a.workstation;
        const QString& y = key == Key::Note ? b.note : b.workstation;
        // UTF-8 bytes sort by code point. Comparing the UTF-16 units instead would put U+1F600,
        // stored with the surrogate D83D, before U+FF01.
        const QByteArray ux = x.toUtf8();
        const QByteArray uy = y.toUtf8();
        rising = ux < uy ? -1 : (uy < ux ? 1 : 0);
    } else {
        const double x = Number(a, key);
        const double y = Number(b, key);
        // NaN is neither below nor above anything, so it compares as equal.
        rising = x < y ? -1 : (y < x ? 1 : 0);
    }
    // Negating leaves 0 as it is, so ties stay ties in both directions.
    return descending ? -rising : rising;
}
