// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/CTivorn.h"

/// Sets up engine states that only a long training would reach, by writing the
/// engine's bookkeeping directly. Header only: whoever includes it links the engine.
class EngineProbe {
public:
    explicit EngineProbe(CTivorn& engine) : engine_(engine) {}

    /// Appends `record` to the open block, as if its screen had been finished.
    void AddScreen(const CWyniki& record) { engine_.taskResults_.push_back(record); }
    /// A pending level decision ('C', 'N', 'P', or 0).
    void SetLevelChange(char change) { engine_.levelChange_ = change; }
    void SetPauseTime(TDateTime time) { engine_.trainingPauseTime_ = time; }
    /// The counters of the level's pool and of its block.
    void SetCounters(int recycleCount, int screensInBlock) {
        engine_.recycleCount_ = recycleCount;
        engine_.screensInBlock_ = screensInBlock;
    }
    TRN_RESULTS& Record() { return engine_.results_; }

private:
    CTivorn& engine_;
};
