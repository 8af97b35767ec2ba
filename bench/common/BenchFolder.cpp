// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/BenchFolder.h"

// Builds the path only; no file is created or looked for.
std::string BenchFolder::Path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
}
