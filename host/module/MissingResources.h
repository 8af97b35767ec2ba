// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// What a module's log says its archive lacks. The module checks its archive
/// when it is initialised and logs one "Lista brakujących zasobów:" record
/// with a line per missing picture; the host shows those lines, since a
/// training on them shows screens without pictures.
class MissingResources {
public:
    /// The lines of the latest such record in the newest log file of
    /// `logFolder` ("Poziom: 1\t2:\tfot\kot.jpg"); empty when nothing is
    /// missing or there is no log to read.
    static QStringList FromLog(const QString& logFolder);
    /// A Polish notice for the host window naming the first `shown` lines and
    /// how many more there are; empty for no lines.
    static QString Notice(const QStringList& lines, int shown = 5);
    /// The record the module writes when a training ends because the level it
    /// draws from has no items ("Poziom 5 nie ma wyrazów w archiwum."), as
    /// written by the latest training in the newest log file of `logFolder`
    /// (from its "Właściwości:" record on); empty when it wrote none.
    static QString EmptyLevelFromLog(const QString& logFolder);
};
