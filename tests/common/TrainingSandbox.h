// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/FileSystem.h"
#include "platform/sound/RecordingSoundSink.h"
#include "platform/sound/SoundService.h"
#include "platform/time/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QTemporaryDir>

#include <string>

/// The seams a training runs on in a test, in place for as long as this lives:
/// a temporary folder as the program folder, a virtual clock, a recording sound
/// sink and a dialog answerer. Fixtures and benchmarks derive from it and use
/// the members; the previous clock, sink, folder and answerer come back at the end.
class TrainingSandbox {
public:
    /// The clock stands at `start` until advanced.
    explicit TrainingSandbox(TDateTime start = DefaultStart());
    TrainingSandbox(const TrainingSandbox&) = delete;
    TrainingSandbox& operator=(const TrainingSandbox&) = delete;

    /// 22.12.2026 10:00.
    static TDateTime DefaultStart();
    /// Path of `name` inside the program folder.
    std::string Path(const std::string& name) const;

protected:
    QTemporaryDir folder_;
    ScopedProgramFolder programFolder_;
    VirtualClock clock_;
    ScopedClock useClock_;
    RecordingSoundSink sink_;
    ScopedSoundSink useSink_;
    ScopedDialogAnswerer dialogs_;
};
