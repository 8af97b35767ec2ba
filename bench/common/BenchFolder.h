// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>
#include <string>

/// A temporary folder for the files a benchmark reads; removed with the object.
class BenchFolder {
public:
    BenchFolder() = default;
    /// Path of `name` inside the folder.
    std::string Path(const std::string& name) const;

private:
    QTemporaryDir dir_;
};
