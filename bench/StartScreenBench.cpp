// A new screen of the exercise window at 1920 x 1080 (the draw, four pictures
// decoded, the tiles filled and fitted, the big frame laid out) with the paint
// it causes, beside a bare libjpeg decode of the same four pictures. The window
// is shown as the host shows it and waited on until it is exposed; every paint
// event of its widgets is counted, those StartScreen delivers itself
// (synchronous) apart from those the event loop delivers after it (posted).
// Content: the demo's pictures, or camera photographs (6000 x 4000, baseline
// and progressive) in their place. A fresh window with the same seed draws the
// same sequence of screens. Each demo screen is followed by its floor, a bare
// libjpeg decode of its four pictures: floor_ms, and vs_floor their ratio.
//
// CPU is the whole process's: Qt scales and converts large images on worker
// threads. Peak memory: run one content per process (--benchmark_filter=demo or photos).
#include "common/BareJpegDecode.h"
#include "common/ExerciseWindow.h"
#include "engine/ContentLoader.h"
#include "engine/Random.h"
#include "engine/TimeLimits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr unsigned kSeed = 1234;

/// Paint events of every widget, split by whether StartScreen was running.
class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++(insideStartScreen ? synchronous : posted);
        return false;
    }
    bool insideStartScreen = false;
    long long synchronous = 0;
    long long posted = 0;
};

/// The exercise window on the given archive, exposed, between two screens.
struct Window : ExerciseWindow {
    explicit Window(const char* archive) : ExerciseWindow(archive, TimeLimits::kNoLimitMinutes) {
        // The level kept whatever happens.
        CProperties& settings = form->engine.settings;
        settings.Poziom = 0;
        settings.Skojarzenia = true;
        settings.PoziomNizszy = 0;
        settings.PoziomWyzszy = 200;
        QElapsedTimer waited;
        waited.start();
        while (!Exposed() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        SeedRandom(kSeed);
    }
    bool Exposed() const {
        const QWindow* window = form->windowHandle();
        return window != nullptr && window->isExposed();
    }
};

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The bytes of the four pictures on the screen now, as the screen looked them up.
std::vector<std::vector<unsigned char>> ScreenPictures(TTivornMainForm& form) {
    std::vector<std::vector<unsigned char>> pictures;
    RESDATFILE& content = form.engine.archive;
    for (const AnsiString& name : form.engine.task.pictureNames) {
        const int index = content.FindEntry(PictureEntry(content, name));
        std::vector<unsigned char> bytes;
        if (index >= 0) content.ReadEntry(index, bytes);
        pictures.push_back(std::move(bytes));
    }
    return pictures;
}

/// A new screen with its paint (the time shown, whole-process CPU), each
/// followed by its floor: a bare libjpeg decode of the same four pictures.
void BM_NewScreenWithItsPaint(benchmark::State& state, const char* archive, bool withFloor) {
    Window window(archive);
    if (!window.Exposed()) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    PaintCounter paints;
    double screens = 0;
    double floor = 0;
    double handler = 0;
    for (auto _ : state) {
        const double t0 = ProcessCpuSeconds();
        paints.insideStartScreen = true;
        window.form->StartScreen();
        paints.insideStartScreen = false;
        const double handled = ProcessCpuSeconds();
        QCoreApplication::processEvents();
        const double t1 = ProcessCpuSeconds();
        handler += handled - t0;
        state.SetIterationTime(t1 - t0);
        screens += t1 - t0;
        if (!withFloor) continue;
        const auto pictures = ScreenPictures(*window.form);
        const double t2 = ProcessCpuSeconds();
        for (const auto& jpeg : pictures)
            if (!jpeg.empty()) BareJpegDecode(jpeg.data(), jpeg.size());
        floor += ProcessCpuSeconds() - t2;
    }
    if (paints.synchronous + paints.posted == 0) {
        state.SkipWithError("no paint event: nothing was painted");
        return;
    }
    const auto count = static_cast<double>(state.iterations());
    state.counters["sync_paints"] = static_cast<double>(paints.synchronous) / count;
    state.counters["posted_paints"] = static_cast<double>(paints.posted) / count;
    if (withFloor) {
        state.counters["floor_ms"] = floor * 1e3 / count;
        state.counters["vs_floor"] = floor > 0 ? screens / floor : 0;
    }
    // The handler's share (draw, decode, tiles, layout); the rest is the paint.
    state.counters["handler_ms"] = handler * 1e3 / count;
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}
BENCHMARK_CAPTURE(BM_NewScreenWithItsPaint, demo, TIVORN_DEMO_ARCHIVE, true)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Beside the demo screen rather than a full decode of four photographs, which
// would also set the peak memory.
BENCHMARK_CAPTURE(BM_NewScreenWithItsPaint, photos, TIVORN_PHOTO_ARCHIVE, false)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
