// SPDX-License-Identifier: GPL-3.0-or-later
// The CPU cost of one tick of the exercise window's one-second timer with the
// demo content at 1920 x 1080: a tick while a screen waits for answers (state
// 0), with the reaction-time clock off and on, and the tick that judges a
// confirmed screen (verdict shown, sound started). Each tick includes the
// repaint it causes. Sounds go to a recording sink, so SDL's threads do not count.
#include "common/ExerciseWindow.h"
#include "controls/CClock.h"
#include "controls/ControlPanel.h"
#include "engine/Random.h"
#include "engine/TimeLimits.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

struct Training {
    ExerciseWindow window;
    TTivornMainForm* form;
    VirtualClock& clock = window.clock;
    RecordingSoundSink& sink = window.sink;

    /// `reactionMinutes` kNoLimitMinutes is the reaction-time limit switched off (no clock).
    explicit Training(int reactionMinutes = TimeLimits::kNoLimitMinutes)
        : window(TIVORN_DEMO_ARCHIVE, reactionMinutes), form(window.form.get()) {
        // No training limit and a level that never moves: the training waits as long as needed.
        CProperties& settings = form->engine.settings;
        settings.CzasTreningu = TimeLimits::kNoLimitMinutes;
        settings.CzasReakcji = reactionMinutes;
        settings.PoziomNizszy = 0;
        settings.PoziomWyzszy = 200;
        settings.Szybkosc = 3;
        form->pace = 3;
        SeedRandom(1234);
        TickUntil(StateRunning);
    }

    int State() const { return form->engine.task.exerciseState; }
    void Tick(bool repaint = true) {
        clock.Advance(1000);
        if (repaint) QCoreApplication::processEvents();
        sink.ClearCalls();
    }
    void TickUntil(int state) {
        for (int i = 0; i < 200 && State() != state; ++i)
            Tick();
    }
};

void BM_TickWaitingForAnswers(benchmark::State& state) {
    Training training;
    QCoreApplication::processEvents();
    for (auto _ : state)
        training.Tick();
    if (training.State() != StateRunning) state.SkipWithError("the screen did not stay in state 0");
}
BENCHMARK(BM_TickWaitingForAnswers)->Iterations(2000)->Unit(benchmark::kMicrosecond);

double ProcessCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

/// range(0): the reaction time in minutes; the bar's clock steps down a frame
/// every range(0) seconds. Ticks where the clock's picture changes are also
/// reported apart (frame_change_us, whole-process CPU).
void BM_TickWaitingWithTheClockOn(benchmark::State& state) {
    const int minutes = static_cast<int>(state.range(0));
    Training training(minutes);
    const CClock* clock = training.form->controlPanel->GetClock();
    if (!clock) {
        state.SkipWithError("the bar has no clock");
        return;
    }
    QCoreApplication::processEvents();
    int ticks = 0;
    int changes = 0;
    double changeCpu = 0;
    for (auto _ : state) {
        if (++ticks % (minutes * 60 - 2) == 0) {
            // Short of the limit, the reaction time starts again as for a new screen.
            state.PauseTiming();
            CCwiczenie& task = training.form->engine.task;
            task.taskStart = Time() - task.excludedTime;
            training.Tick();
            state.ResumeTiming();
        }
        const int frame = clock->Frame();
        const double before = ProcessCpuMicroseconds();
        training.Tick();
        if (clock->Frame() != frame) {
            changeCpu += ProcessCpuMicroseconds() - before;
            ++changes;
        }
    }
    if (training.State() != StateRunning) state.SkipWithError("the screen did not stay in state 0");
    state.counters["frame_change_us"] = changes ? changeCpu / changes : 0;
}
BENCHMARK(BM_TickWaitingWithTheClockOn)
    ->Arg(1)
    ->Arg(3)
    ->Iterations(2000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

/// range(0): 1 with the repaint the tick causes, 0 the tick's handlers alone.
void BM_TickJudging(benchmark::State& state) {
    const bool repaint = state.range(0) != 0;
    Training training;
    for (auto _ : state) {
        state.PauseTiming();
        training.TickUntil(StateRunning);
        training.form->ConfirmScreen();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        training.Tick(repaint); // at the fast pace the first tick after "GOTOWE" judges
        state.PauseTiming();
        const int judged = training.State();
        state.ResumeTiming();
        if (judged != StateJudgedDetection && judged != StateJudgedAnalysis) {
            state.SkipWithError("the tick after GOTOWE did not judge");
            break;
        }
    }
}
BENCHMARK(BM_TickJudging)->Arg(1)->Arg(0)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
