// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ArchiveWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

/// Test base that writes archives into a fresh temporary folder.
class ArchiveFixture : public testing::Test {
protected:
    /// Writes `writer`'s bytes to a file in the folder and returns its path.
    std::string Write(const ArchiveWriter& writer, const std::string& name = "test.dat") {
        const std::string path = Path(name);
        EXPECT_TRUE(writer.WriteTo(path));
        return path;
    }
    std::string Path(const std::string& name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }

private:
    QTemporaryDir dir_;
};
