// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/ResultFormat.h"
#include "host/records/TrainingRecord.h"

#include <QList>

/// One training as a therapist reads it, line by line in Polish: when and how
/// long, the levels (or the thematic set), the tasks with correct, wrong and
/// timed-out shares, corrections, pauses, task times, the score and whether it
/// was ended early. A training without a finished task says so instead of
/// showing the record's reset values. Values out of range show as "—".
QList<ResultField> SummarizeTraining(const TrainingRecord& training);

/// The material in one phrase: "poziom 2 → 3", "poziom 4", "zestaw „Dom”" or "—".
QString MaterialText(const TrainingRecord& training);
