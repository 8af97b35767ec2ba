// The CPU cost of one tick of the exercise window's one-second timer with the
// demo content at 1920 x 1080: a tick while a screen waits for answers (state
// 0), and the tick that judges a confirmed screen (verdict shown, sound
// started). Each tick includes the repaint it causes. Sounds go to a recording
// sink, so SDL's threads do not count.
#include "common/TrainingSandbox.h"
#include "engine/Random.h"
#include "screen/TTivornMainForm.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Training : TrainingSandbox {
    std::unique_ptr<TTivornMainForm> form;

    Training() {
        QFile::copy(QStringLiteral(TIVORN_DEMO_ARCHIVE),
                    QString::fromStdString(Path("qel_Tivorn.dat")));
        SeedRandom(1234);
        form = std::make_unique<TTivornMainForm>(nullptr);
        form->Show();
        form->SetBounds(0, 0, 1920, 1080);
        // No limits and a level that never moves: the training waits as long as needed.
        CProperties& settings = form->engine.settings;
        settings.CzasTreningu = 1380;
        settings.CzasReakcji = 1380;
        settings.PoziomNizszy = 0;
        settings.PoziomWyzszy = 200;
        settings.Szybkosc = 3;
        form->pace = 3;
        TickUntil(0);
    }
    ~Training() {
        if (form->isVisible()) form->Close();
    }

    int State() const { return form->engine.task.exerciseState; }
    void Tick(bool repaint = true) {
        clock_.Advance(1000);
        if (repaint) QCoreApplication::processEvents();
        sink_.ClearCalls();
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
    if (training.State() != 0) state.SkipWithError("the screen did not stay in state 0");
}
BENCHMARK(BM_TickWaitingForAnswers)->Iterations(2000)->Unit(benchmark::kMicrosecond);

/// range(0): 1 with the repaint the tick causes, 0 the tick's handlers alone.
void BM_TickJudging(benchmark::State& state) {
    const bool repaint = state.range(0) != 0;
    Training training;
    for (auto _ : state) {
        state.PauseTiming();
        training.TickUntil(0);
        training.form->ConfirmScreen();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        training.Tick(repaint); // at the fast pace the first tick after "GOTOWE" judges
        state.PauseTiming();
        const int judged = training.State();
        state.ResumeTiming();
        if (judged != 2 && judged != 3) {
            state.SkipWithError("the tick after GOTOWE did not judge");
            break;
        }
    }
}
BENCHMARK(BM_TickJudging)->Arg(1)->Arg(0)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
