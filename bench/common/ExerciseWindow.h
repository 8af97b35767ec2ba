// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/TrainingSandbox.h"
#include "screen/TTivornMainForm.h"

#include <memory>

/// The exercise window over a copy of an archive, shown as the host shows it
/// and set to 1920 x 1080, on the training sandbox: a clock that moves only when
/// told, sounds recorded (SDL's threads do not count), dialogs answered without
/// a person.
struct ExerciseWindow : TrainingSandbox {
    /// `reactionMinutes` is read when the window is shown (TimeLimits::kNoLimitMinutes: no limit,
    /// no clock).
    ExerciseWindow(const char* archive, int reactionMinutes);
    ~ExerciseWindow();

    VirtualClock& clock = clock_;
    RecordingSoundSink& sink = sink_;
    std::unique_ptr<TTivornMainForm> form;
};
