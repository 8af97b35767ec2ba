#pragma once

#include "common/BenchFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/sound/RecordingSoundSink.h"
#include "platform/time/Clock.h"
#include "platform/ui/Dialogs.h"
#include "screen/TTivornMainForm.h"

#include <memory>

/// The exercise window over a copy of an archive, shown as the host shows it
/// and set to 1920 x 1080: a clock that moves only when told, sounds recorded
/// (SDL's threads do not count), dialogs answered without a person.
struct ExerciseWindow {
    /// `reactionMinutes` is read when the window is shown (1380: no limit, no clock).
    ExerciseWindow(const char* archive, int reactionMinutes);
    ~ExerciseWindow();
    ExerciseWindow(const ExerciseWindow&) = delete;
    ExerciseWindow& operator=(const ExerciseWindow&) = delete;

    BenchFolder folder;
    ScopedProgramFolder programFolder{folder.Path("")};
    VirtualClock clock{EncodeDate(2026, 12, 22) + EncodeTime(10, 0, 0, 0)};
    ScopedClock useClock{clock};
    RecordingSoundSink sink;
    ScopedSoundSink useSink{sink};
    ScopedDialogAnswerer dialogs;
    std::unique_ptr<TTivornMainForm> form;
};
