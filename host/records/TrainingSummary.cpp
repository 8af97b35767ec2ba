// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/TrainingSummary.h"

#include "engine/LevelIndex.h"
#include "host/records/SettingsWords.h"

namespace {

// Level numbers in a record are the level index plus one: 1 to 12 the
// difficulty levels, 13 to 22 the thematic sets.
constexpr int kLastLevel = LevelIndex::kDifficultyLevels;
constexpr int kLastSet = LevelIndex::kCount;

// Both ends are checked because a record may hold 0 or a number past 12, and MaterialText must not
// name either as a level.
bool IsLevel(int level) {
    return level >= 1 && level <= kLastLevel;
}

// A count without a value drops the share too, while a count whose share cannot be formed still
// stands alone. Both texts go in through one arg call, so a percent sign in the share is not taken
// for a place marker.
QString CountWithShare(int count, int total) {
    const QString text = CountText(count);
    if (text == NoValue()) return text;
    const QString share = PercentText(count, total);
    return share == NoValue() ? text : QStringLiteral("%1 (%2)").arg(text, share);
}

// Negative, non-finite and longer than a day all become the no-value sign; exactly 0 and exactly
// 86400 are still shown.
QString Seconds(double seconds, int decimals) {
    const QString text = DecimalText(seconds, decimals);
    return !std::isfinite(seconds) || seconds < 0 || seconds > 86400 ? NoValue()
                                                                     : text + QStringLiteral(" s");
}

// With 10 tasks and 10 timeouts no task was in time, so the averages mean nothing and a sentence
// replaces them; with 9 timeouts the times of the one left are shown.
QString TaskTimes(const TrainingRecord& t) {
    // Times count only tasks within their time; a task under a second counts as 0 s.
    if (t.timeExp >= t.total) return QStringLiteral("każde zadanie przekroczyło czas reakcji");
    return QStringLiteral("średnio %1, najkrócej %2, najdłużej %3")
        .arg(Seconds(t.avgTime, 1), Seconds(t.minTime, 0), Seconds(t.maxTime, 0));
}

} // namespace

QString MaterialText(const TrainingRecord& t) {
    if (t.levelStop > kLastLevel && t.levelStop <= kLastSet) {
        // The set of the last task is the one the panel shows at the end.
        const QString name = ReadSettingsText(t.props).value(QStringLiteral("CBKategoria"));
        // Without a saved name the set is numbered from 1: levelStop 13 gives set 1 and 22 gives
        // set 10.
        return name.isEmpty() ? QStringLiteral("zestaw nr %1").arg(t.levelStop - kLastLevel)
                              : QStringLiteral("zestaw „%1”").arg(name);
    }
    // What is left here is 1 to 12 or out of range; 0 and 23 both end as the no-value sign.
    if (!IsLevel(t.levelStop)) return NoValue();
    // An unusable start level is left out instead of spoiling the phrase: start 0 and stop 4 read
    // as "poziom 4".
    if (!IsLevel(t.levelStart) || t.levelStart == t.levelStop)
        return QStringLiteral("poziom %1").arg(t.levelStop);
    return QStringLiteral("poziom %1 → %2").arg(t.levelStart).arg(t.levelStop);
}

QList<ResultField> SummarizeTraining(const TrainingRecord& t) {
    QList<ResultField> lines;
    auto add = [&](const char* label, const QString& text) {
        lines.append({QString::fromUtf8(label), text});
    };
    const QDateTime start = t.StartDateTime();
    // The word in quotes is kept literally; unquoted, its d and z would be read as day and
    // milliseconds.
    add("Data",
        start.isValid() ? start.toString(QStringLiteral("dd.MM.yyyy, 'godz.' HH:mm")) : NoValue());
    QString duration = DurationWords(t.WorkSeconds());
    // Pauses shorter than a second are not mentioned: 0.00001 days is 0.864 s and adds nothing.
    if (duration != NoValue() && t.PauseSeconds() >= 1 &&
        DurationWords(t.PauseSeconds()) != NoValue())
        duration += QStringLiteral(", w tym przerwy %1").arg(DurationWords(t.PauseSeconds()));
    add("Czas trwania", duration);
    const QString ending = t.usrBreak ? QStringLiteral("przerwany przed czasem (klawisz Esc)")
                                      : QStringLiteral("bez przerywania");
    // Leaves before the counts, score and times, which hold only reset values here; the ending was
    // worked out above because both ways out show it.
    if (t.total == 0) {
        add("Zadania", QStringLiteral("Nie wykonano żadnego zadania."));
        add("Zakończenie", ending);
        return lines;
    }
    add("Materiał", MaterialText(t));
    const QString tasks = CountText(t.total);
    add("Zadania", tasks == NoValue() ? tasks
                   : t.percent >= 99  ? tasks + QStringLiteral(" (wymagana liczba osiągnięta)")
                                      : tasks + QStringLiteral(" (mniej niż wymagana liczba)"));
    add("Poprawne", CountWithShare(t.correct, t.total));
    add("Błędne", CountWithShare(t.incorrect, t.total));
    add("Przekroczenia czasu", CountWithShare(t.timeExp, t.total));
    add("Poprawki", CountText(t.corrections));
    // The record counts only the pauses taken during a task; the duration's pauses are all.
    add("Pauzy w trakcie zadań", CountText(t.pauses));
    add("Czas zadania", TaskTimes(t));
    const QString score = DecimalText(t.score, 1);
    // The score's scale ends at 100 on both sides: −100 is shown, −100.5 is not.
    add("Wynik punktowy", score == NoValue() || std::fabs(t.score) > 100
                              ? NoValue()
                              : QStringLiteral("%1 (od −100 do 100)").arg(score));
    add("Zakończenie", ending);
    return lines;
}
