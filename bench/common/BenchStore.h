// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The person a benchmark store holds, chosen last.
inline constexpr const char* kBenchPerson = "Łucja Bąk";

/// Makes a store at `location` (a file, or an empty database on a server) with one
/// person, chosen last, and `count` trainings, five a day up to today: one stored
/// as the host stores it, then copied in doublings, each copy later. False with
/// `error` when it cannot be made.
bool MakeBenchStore(const QString& location, int count, QString& error);
