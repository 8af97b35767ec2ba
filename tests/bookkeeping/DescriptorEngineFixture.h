#pragma once

#include "common/ArchiveWriter.h"
#include "engine/CTivorn.h"
#include "platform/files/FileSystem.h"
#include "platform/text/Cp1250.h"
#include "platform/time/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

/// A program folder, a clock standing still, dialogs answered without a
/// person, and an engine over an archive that holds only a descriptor.
class DescriptorEngineFixture : public testing::Test {
protected:
    /// A new engine over an archive holding only `descriptorUtf8` (stored as
    /// code page 1250), its content loaded.
    CTivorn& Engine(const std::string& descriptorUtf8) {
        EXPECT_TRUE(ArchiveWriter()
                        .Add("qel_Tivorn.txt", Utf8ToCp1250(descriptorUtf8))
                        .WriteTo(dir_.path().toStdString() + "/qel_Tivorn.dat"));
        engine_ = std::make_unique<CTivorn>();
        EXPECT_EQ(engine_->LoadContent(), 1);
        return *engine_;
    }

    QTemporaryDir dir_;
    ScopedProgramFolder folder_{dir_.path().toStdString()};
    VirtualClock clock_{EncodeDate(2026, 3, 10) + EncodeTime(9, 0, 0, 0)};
    ScopedClock scopedClock_{clock_};
    ScopedDialogAnswerer dialogs_;
    std::unique_ptr<CTivorn> engine_;
};
