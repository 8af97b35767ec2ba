// A new screen of the exercise window at 1920 x 1080 (the draw, four pictures
// decoded, the tiles filled and fitted, the big frame laid out) with the paint
// it causes, beside a bare libjpeg decode of the same four pictures. The window
// is shown as the host shows it and waited on until it is exposed; every paint
// event of its widgets is counted, those StartScreen delivers itself
// (synchronous) apart from those the event loop delivers after it (posted).
// Content: the demo's pictures, or camera photographs (6000 x 4000, baseline
// and progressive) in their place. A fresh window with the same seed draws the
// same sequence of screens.
//
// CPU is the whole process's: Qt scales and converts large images on worker
// threads. Peak memory: run one content per process (--benchmark_filter=demo or photos).
#include "common/BareJpegDecode.h"
#include "common/ExerciseWindow.h"
#include "engine/Random.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWindow>
#include <benchmark/benchmark.h>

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
    explicit Window(const char* archive) : ExerciseWindow(archive, 1380) {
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

void BM_NewScreenWithItsPaint(benchmark::State& state, const char* archive) {
    Window window(archive);
    if (!window.Exposed()) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    PaintCounter paints;
    for (auto _ : state) {
        paints.insideStartScreen = true;
        window.form->StartScreen();
        paints.insideStartScreen = false;
        QCoreApplication::processEvents();
    }
    if (paints.synchronous + paints.posted == 0) {
        state.SkipWithError("no paint event: nothing was painted");
        return;
    }
    const auto screens = static_cast<double>(state.iterations());
    state.counters["sync_paints"] = static_cast<double>(paints.synchronous) / screens;
    state.counters["posted_paints"] = static_cast<double>(paints.posted) / screens;
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}
BENCHMARK_CAPTURE(BM_NewScreenWithItsPaint, demo, TIVORN_DEMO_ARCHIVE)
    ->Iterations(200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewScreenWithItsPaint, photos, TIVORN_PHOTO_ARCHIVE)
    ->Iterations(60)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

/// The JPEG bytes of the four pictures of each of the first `count` screens.
std::vector<std::vector<std::vector<unsigned char>>> ScreenPictures(const char* archive,
                                                                    int count) {
    Window window(archive);
    std::vector<std::vector<std::vector<unsigned char>>> screens;
    RESDATFILE& content = window.form->engine.archive;
    for (int s = 0; s < count; ++s) {
        window.form->StartScreen();
        std::vector<std::vector<unsigned char>> pictures;
        for (const AnsiString& name : window.form->engine.task.pictureNames) {
            int index = content.FindEntry(AnsiString("v:\\") + name + ".jpg");
            if (index < 0) index = content.FindEntry(AnsiString("fot\\") + name + ".jpg");
            std::vector<unsigned char> bytes;
            if (index >= 0) content.ReadEntry(index, bytes);
            pictures.push_back(std::move(bytes));
        }
        screens.push_back(std::move(pictures));
    }
    return screens;
}

void BM_BareDecodeOfTheSamePictures(benchmark::State& state, const char* archive) {
    const auto screens = ScreenPictures(archive, static_cast<int>(state.max_iterations));
    std::size_t s = 0;
    for (auto _ : state) {
        for (const auto& jpeg : screens[s % screens.size()])
            if (!jpeg.empty()) BareJpegDecode(jpeg.data(), jpeg.size());
        ++s;
    }
}
BENCHMARK_CAPTURE(BM_BareDecodeOfTheSamePictures, demo, TIVORN_DEMO_ARCHIVE)
    ->Iterations(200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
