// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ArchiveWriter.h"
#include "engine/Log.h"
#include "engine/TivornNames.h"
#include "platform/files/FileSystem.h"
#include "platform/text/Cp1250.h"
#include "platform/time/Clock.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

/// A temporary program folder (with its log folders), a clock standing at a
/// fixed moment, and readers for today's log file.
class LogFolderFixture : public testing::Test {
protected:
    static constexpr char kTime[] = "14:05:06";

    void SetUp() override { CreateLogFolders(TivornNames::kLog); }

    std::string Folder() const { return dir_.path().toStdString(); }
    std::string ArchivePath() const { return Folder() + "/" + TivornNames::kArchive; }
    void WriteArchive(const ArchiveWriter& writer) { ASSERT_TRUE(writer.WriteTo(ArchivePath())); }

    /// Today's log file as raw bytes ("" when there is none).
    std::string LogBytes() const {
        std::ifstream in(LogFilePath(TivornNames::kLog), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    /// The bytes one record with this UTF-8 text is written as at kTime.
    static std::string Record(const std::string& utf8) {
        std::string out = std::string(kTime) + " > ";
        for (char c : Utf8ToCp1250(utf8) + "\n") {
            if (c == '\n') out += '\r';
            out += c;
        }
        return out;
    }

    QTemporaryDir dir_;
    ScopedProgramFolder folder_{dir_.path().toStdString()};
    VirtualClock clock_{EncodeDate(2026, 3, 10) + EncodeTime(14, 5, 6, 0)};
    ScopedClock scopedClock_{clock_};
};
