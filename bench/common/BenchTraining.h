// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/TrainingRecord.h"

#include <QDateTime>
#include <QString>

/// A training as a person's history holds many of: twenty tasks, seventeen right.
inline TrainingRecord BenchTraining(const QDateTime& received, double startDay) {
    TrainingRecord r;
    r.received = received;
    r.startTime = startDay;
    r.workTime = 0.007;
    r.levelStart = 3;
    r.levelStop = 4;
    r.correct = 17;
    r.incorrect = 3;
    r.total = 20;
    r.score = 83.25;
    r.avgTime = 9.125;
    r.percent = 100;
    r.props = QStringLiteral("TivornCBKategoria=Rośliny i zwierzęta; TivornEPoziom=4; "
                             "TivornUDCzas=30; TivornCkSkojarzenia=1; TivornTempo=2; ");
    return r;
}
