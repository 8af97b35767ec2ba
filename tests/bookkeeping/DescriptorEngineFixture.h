// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ArchiveWriter.h"
#include "common/TrainingSandbox.h"
#include "engine/CTivorn.h"
#include "engine/Log.h"
#include "engine/TivornNames.h"
#include "platform/text/Cp1250.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

/// The training sandbox, its clock standing at 10.03.2026 09:00 until advanced,
/// and an engine over an archive that holds only a descriptor.
class DescriptorEngineFixture : public testing::Test, protected TrainingSandbox {
protected:
    DescriptorEngineFixture() : TrainingSandbox(EncodeDate(2026, 3, 10) + EncodeTime(9, 0, 0, 0)) {}

    /// A new engine over an archive holding only `descriptorUtf8` (stored as
    /// code page 1250), its content loaded.
    CTivorn& Engine(const std::string& descriptorUtf8) {
        EXPECT_TRUE(ArchiveWriter()
                        .Add("qel_Tivorn.txt", Utf8ToCp1250(descriptorUtf8))
                        .WriteTo(Path("qel_Tivorn.dat")));
        engine_ = std::make_unique<CTivorn>();
        EXPECT_EQ(engine_->LoadContent(), 1);
        return *engine_;
    }

    /// Today's log of the exercise, as written (code page 1250).
    static std::string TodaysLog() {
        std::ifstream in(LogFilePath(TivornNames::kLog), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<CTivorn> engine_;
};
