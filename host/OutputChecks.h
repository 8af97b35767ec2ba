#pragma once

#include <QString>

/// Why the file `path` cannot be written (a folder, a folder that does not exist,
/// no permission), found without changing it; empty when it can be.
QString FileWriteProblem(const QString& path);

/// Why files cannot be saved in the folder `path` (it cannot be created, it is a
/// file, no permission); creates it when missing. Empty when they can be.
QString FolderWriteProblem(const QString& path);
