// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/MaterialItem.h"

#include <QList>
#include <QString>

/// The program folder the module reads a person's material from, through its
/// normal loading: the program folder itself for a person without material of
/// their own, else a folder of the host's cache holding the archive built from
/// it (MaterialArchive::Cached), whose log folder is the program folder's.
class MaterialProgramFolder {
public:
    /// The folder for `items` over the archive of `programFolder`. When the
    /// material cannot be used, `programFolder` with the reason in Polish in
    /// `problem`.
    static QString For(const QList<MaterialItem>& items, const QString& programFolder,
                       const QString& cacheFolder, QString& problem);
    /// Where the host keeps the archives it builds.
    static QString CacheFolder();
};
