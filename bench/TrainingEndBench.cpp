// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a training as a person waits for it, in the host's own code path:
// the host session and window as tivorn-host makes them, over the real module
// and the demo content, on a store of many trainings (a file or a server).
// Each training is started with the window's start button and runs on the
// module's clock, a virtual one moved a second at a time once the window before
// has painted; the wait is the wall time from the tick that ends the training
// (the exercise window closed, the record stored and added to the history, the
// host window shown again) to the last paint of the host window confirmed on the
// X server by a round trip (offscreen: painted into Qt's backing store).
//
//   TrainingEndBench --store LOCATION [--history] [Google Benchmark options]
//   TrainingEndBench --make-store LOCATION N   (a file, or an empty database)
//
// With --history the Historia page is shown (and left again for Trening) before
// each training, so its rows and chart are made when the training ends.
// Counters: wall_ms (median), wall_min/wall_max, first_ms (the first training
// after the start), tick_ms (the ending tick itself), back_ms (the tick to the
// host's code handing back to the event loop), paints (of the host window) and
// training_s (the training's length on the module's clock).
// Left out (as bench/training-end.sh says): the X server's copy to a screen (a
// virtual one has none), a compositor and a window manager; sound (recorded).
// TIVORN_BENCH_LIST_PAINTS=1 lists what the third end paints.
#include "common/BenchStore.h"
#include "common/HostObjects.h"
#include "common/OnTheDisplay.h"
#include "common/PaintCounter.h"
#include "host/module/ModuleLibrary.h"
#include "host/window/ControlLookup.h"
#include "host/window/HostSession.h"
#include "host/window/HostWindow.h"
#include "host/window/PanelSettings.h"
#include "platform/files/FileSystem.h"
#include "platform/sound/RecordingSoundSink.h"
#include "platform/sound/SoundService.h"
#include "platform/time/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TPanel.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The shortest training the panel allows, five minutes; with no answers given, a
// screen ends when its minute of reaction time is over, and the training at the
// first screen's end after its time.
const char* const kShortTraining = "TivornCkCzasReakcji=1; TivornCkCzasTreningu=1; "
                                   "TivornECzasReakcji=1; TivornECzasTreningu=5; ";

QWidget* Exercise(const ModuleExports& exports) {
    TControl* form = ExerciseForm(exports);
    return form ? form->Widget() : nullptr;
}

HostWindow* FindHostWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<HostWindow*>(w)) return window;
    return nullptr;
}

/// The host window shown and painted, with nothing more to paint.
bool UntilHostPainted(HostWindow& window, PaintCounter& counter, long long paintsBefore) {
    const bool painted = WaitFor([&] {
        const QWindow* native = window.windowHandle();
        return native != nullptr && native->isExposed() && counter.windowPaints > paintsBefore;
    });
    UntilPaintedOnTheDisplay(counter);
    return painted;
}

/// Moves the module's clock a second at a time while the exercise window is up,
/// each tick once what the one before caused is painted; keeps the time of the
/// last tick. With `listEnd` the paints from the exercise window's hiding on
/// are listed.
class Ticker : public QObject {
public:
    Ticker(const ModuleExports& exports, VirtualClock& clock, PaintCounter& counter)
        : exports_(exports), clock_(clock), counter_(counter) {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
    }
    double lastTick = 0;
    double tickHandled = 0;
    long long hostPaintsAtTick = 0;
    int ticks = 0;
    bool listEnd = false;

private:
    void Tick() {
        QWidget* exercise = Exercise(exports_);
        if (busy_ || exercise == nullptr || !exercise->isVisible()) return;
        busy_ = true;
        if (watched_ != exercise) {
            exercise->installEventFilter(this);
            watched_ = exercise;
        }
        UntilPaintedOnTheDisplay(counter_);
        if (exercise->isVisible()) {
            hostPaintsAtTick = counter_.windowPaints;
            lastTick = WallSeconds();
            counter_.since = lastTick;
            clock_.Advance(1000);
            tickHandled = WallSeconds();
            ++ticks;
        }
        busy_ = false;
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == watched_ && event->type() == QEvent::Hide) counter_.listing = listEnd;
        return false;
    }

    const ModuleExports& exports_;
    VirtualClock& clock_;
    PaintCounter& counter_;
    QTimer timer_;
    QWidget* watched_ = nullptr;
    bool busy_ = false;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Config {
    QString store;
    bool history = false;
};

void TrainingEnd(benchmark::State& state, const Config& config) {
    // The seams: the module's clock, its sounds and the dialogs.
    HostObjects host;
    VirtualClock clock(SystemClock().Now());
    const ScopedClock useClock(clock);
    RecordingSoundSink sink;
    const ScopedSoundSink useSink(sink);
    const ScopedDialogAnswerer dialogs;

    ModuleLibrary module(QDir(QString::fromStdString(ProgramFolder()))
                             .filePath(QStringLiteral("libtivorn.so"))
                             .toStdString());
    QString error;
    if (!module.Load(&error)) return state.SkipWithError(qPrintable(error));
    // As tivorn-host --quit-after runs: nobody is asked anything.
    HostOptions options;
    options.dataFile = config.store;
    options.quitAfter = true;
    HostSession session(options, module, &host.application, &host.screen);
    if (!session.Open(error)) return state.SkipWithError(qPrintable(error));
    PaintCounter counter;
    session.ShowWindow();
    HostWindow* window = FindHostWindow();
    TPanel* panel = module.Exports().getPanelAddress();
    if (window == nullptr || panel == nullptr || !session.CurrentPerson())
        return state.SkipWithError("no host window, panel or person");
    counter.window = window;
    if (!PanelSettings::Restore(panel, QString::fromLatin1(kShortTraining)).isEmpty())
        return state.SkipWithError("the panel took no five-minute training");
    QPushButton* start = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Start treningu")) start = b;
    if (start == nullptr) return state.SkipWithError("no start button");
    if (!UntilHostPainted(*window, counter, -1))
        return state.SkipWithError("the host window was never painted");

    std::vector<double> walls;
    std::vector<double> ticks;
    std::vector<double> backs;
    long long paints = 0;
    int seconds = 0;
    for (auto _ : state) {
        if (config.history) {
            window->ShowHistoryPage(true);
            UntilPaintedOnTheDisplay(counter);
            window->ShowHistoryPage(false);
            UntilPaintedOnTheDisplay(counter);
        }
        const int before = session.ResultCount();
        Ticker ticker(module.Exports(), clock, counter);
        ticker.listEnd = walls.size() == 2 && qEnvironmentVariableIsSet("TIVORN_BENCH_LIST_PAINTS");
        start->click();
        const double back = WallSeconds();
        if (!UntilHostPainted(*window, counter, ticker.hostPaintsAtTick))
            return state.SkipWithError("the host window was not painted after the training");
        const double painted = WallSeconds();
        counter.listing = false;
        if (session.ResultCount() != before + 1)
            return state.SkipWithError("the training sent no record");
        // TIVORN_BENCH_TIMES=1: each end's tick and paint on the monotonic clock, in
        // seconds (as perf record -k CLOCK_MONOTONIC stamps its samples).
        if (qEnvironmentVariableIsSet("TIVORN_BENCH_TIMES"))
            std::fprintf(stderr, "end %.6f %.6f\n", ticker.lastTick, painted);
        walls.push_back(painted - ticker.lastTick);
        ticks.push_back(ticker.tickHandled - ticker.lastTick);
        backs.push_back(back - ticker.lastTick);
        paints += counter.windowPaints - ticker.hostPaintsAtTick;
        seconds = ticker.ticks;
        state.SetIterationTime(painted - ticker.lastTick);
    }
    const auto ms = [](double s) { return s * 1e3; };
    state.counters["wall_ms"] = ms(Median(walls));
    state.counters["wall_min"] = ms(*std::min_element(walls.begin(), walls.end()));
    state.counters["wall_max"] = ms(*std::max_element(walls.begin(), walls.end()));
    state.counters["first_ms"] = ms(walls.front());
    state.counters["tick_ms"] = ms(Median(ticks));
    state.counters["back_ms"] = ms(Median(backs));
    state.counters["training_s"] = seconds;
    state.counters["paints"] = static_cast<double>(paints) / static_cast<double>(walls.size());
}

} // namespace

int main(int argc, char** argv) {
    // The host's own files (its journal, settings and caches) in a folder of this run's.
    const QTemporaryDir home;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QFile::encodeName(home.filePath(QString::fromLatin1(name))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tivorn-host"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--make-store")) {
        QString error;
        if (MakeBenchStore(args[2], args[3].toInt(), error)) return 0;
        std::fprintf(stderr, "TrainingEndBench: %s\n", qPrintable(error));
        return 1;
    }
    // Ours taken out; the rest are Google Benchmark's.
    Config config;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--store" && i + 1 < argc)
            config.store = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--history")
            config.history = true;
        else
            rest.push_back(argv[i]);
    }
    if (config.store.isEmpty()) {
        std::fprintf(stderr, "usage: TrainingEndBench --store LOCATION [--history] | "
                             "--make-store LOCATION N\n");
        return 2;
    }
    // The module, its archive and the chart library lie beside the host.
    const ScopedProgramFolder programFolder(TIVORN_BIN_DIR);
    benchmark::RegisterBenchmark(config.history ? "TrainingEnd/history_shown" : "TrainingEnd/plain",
                                 [config](benchmark::State& state) { TrainingEnd(state, config); })
        ->Iterations(7)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
