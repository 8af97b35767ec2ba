// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct HostOptions;

/// Why the file `path` cannot be written (a folder, a folder that does not exist,
/// no permission), found without changing it; empty when it can be.
QString FileWriteProblem(const QString& path);

/// Why files cannot be saved in the folder `path` (it cannot be created, it is a
/// file, no permission); creates it when missing. Empty when they can be.
QString FolderWriteProblem(const QString& path);

/// Why `path` cannot be the database file: anything but a regular file (a folder,
/// a device, a pipe, a link to nothing), or a new file in a folder that cannot be
/// written. Empty when it can be, and when its folder is missing (the store makes it).
QString DatabaseFileProblem(const QString& path);

/// Why an output the options ask for cannot be made: the --results file (opened
/// to append, so it is there afterwards), the --dump file, the --screenshot folder
/// (made when missing). Empty when all can.
QString OutputProblem(const HostOptions& options);
