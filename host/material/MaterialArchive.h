// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/MaterialItem.h"

#include <QList>
#include <QString>

/// A person's own material as the module reads it: an archive made by the
/// packer's own writer (build) from the default archive's files, with the
/// levels the person has items for holding those items instead, and checked
/// on the way by the packer's content check, the one `tivorn-pack check` runs.
/// Levels and sets without own items keep the default archive's.
class MaterialArchive {
public:
    /// One finding of the check; `item` is the index of the item it is about
    /// (by its descriptor line or its picture), -1 for the material as a whole.
    struct Finding {
        int item = -1;
        QString place;
        QString text;
    };
    struct Verdict {
        bool written = false;    ///< the archive was written: no problem found
        QList<Finding> problems; ///< keep the material from being used
        QList<Finding> warnings; ///< shown, allowed
        QString failure;         ///< a file could not be read or written (Polish)
    };

    /// Whether `word` can be an item's word: one token of the descriptor, which
    /// also names its picture's file (no blank, no slash or backslash, not "."
    /// or "..").
    static bool IsOneWord(const QString& word);

    /// Checks `items` on top of `defaultArchive` and, when `target` is given and
    /// nothing keeps them from being used, writes the archive there.
    static Verdict Build(const QList<MaterialItem>& items, const QString& defaultArchive,
                         const QString& target = QString());

    /// The own items of an archive or an author's folder (as Build writes it, or
    /// as an author makes one): the items of every level that differs from the
    /// same level of `defaultArchive`, with their pictures. False with the
    /// reason in Polish when it cannot be read (a folder that build refuses).
    static bool Read(const QString& archiveOrFolder, const QString& defaultArchive,
                     QList<MaterialItem>& items, QString& problem);

    /// The archive for `items` under the module's archive name, in a folder of
    /// `cacheFolder` named by what it is made of (the items and the default
    /// archive), built there when not yet; empty with the verdict's problems
    /// (or its failure) when it cannot be.
    static QString Cached(const QList<MaterialItem>& items, const QString& defaultArchive,
                          const QString& cacheFolder, Verdict& verdict);
};
