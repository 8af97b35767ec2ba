// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/ResultFormat.h"

#include <QList>
#include <QMap>
#include <QString>

/// The settings text of a result record (name=value pairs, each ended by "; ",
/// names with the panel's prefix) by name without the prefix.
QMap<QString, QString> ReadSettingsText(const QString& props);

/// The settings a training ran with, in words a therapist uses: mode, hints,
/// time limits, corrections, level thresholds, feedback, devices, tempo and what
/// the control bar showed. Values missing from the text show as "—".
QList<ResultField> DescribeSettings(const QString& props);
