// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "module/TivornRecords.h"

#include <QString>

/// The files of a module of the suite, named after the module's identifier: its
/// archive "qel_<Id>.dat" in the program folder and its log folder "qel_<Id>" in
/// the log root (LogRootFor: "Log" there, or in the user's state folder).
struct ModuleFiles {
    QString archive;
    QString logFolder;
};

/// The files of the module with identifier `id` under `programFolder`.
ModuleFiles ModuleFilesFor(const QString& programFolder, const QString& id);
/// The same for the module `info` describes.
ModuleFiles ModuleFilesFor(const QString& programFolder, const SCRIPT_INIT& info);

/// Why `path` cannot be loaded as a library, found without loading it: missing, a
/// folder, unreadable, or an ELF file cut short (loading one would crash the host).
/// Empty when nothing is found; the loader then has the last word.
QString ModuleFileProblem(const QString& path);

/// Why the archive `path` cannot be read (missing, a folder, unreadable, empty), or
/// empty when it is a readable file.
QString ArchiveProblem(const QString& path);

/// The message for a module whose InitializeScriptForms returned -1: names the
/// module, the archive's problem when it has one, and the log folder to look in.
QString InitFailureMessage(const QString& modulePath, const SCRIPT_INIT& info,
                           const QString& programFolder);
