// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/TrainingRecord.h"

#include <QByteArray>

/// A training record as one compact JSON object, as the local journal keeps it
/// until the server has it; every field, the key too, comes back as it went in.
class TrainingJson {
public:
    static QByteArray Write(const TrainingRecord& record);
    /// Fields missing from `json` stay at their defaults.
    static TrainingRecord Read(const QByteArray& json);
};
