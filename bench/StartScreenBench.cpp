// SPDX-License-Identifier: GPL-3.0-or-later
// A new screen of the exercise window at 1920 x 1080 as a person waits for it:
// wall time from the one-second tick that ends the blank between two screens
// (the screen recorded, the next one drawn, its four pictures decoded, the
// tiles filled, the columns shown) to the last paint it causes having reached
// the display (under X11 a round trip to the server after Qt's last flush;
// offscreen the paint into Qt's backing store). Every paint event of the
// window's widgets in that time is counted. The window is shown as the host
// shows it; a fresh window with the same seed draws the same screens.
//
// Beside it, the floor: a plain Qt window that for the same screens decodes
// the same four pictures with libjpeg at the scale the host reads them,
// smooth-scales each into the same place and paints the window once, timed the
// same way. bench/screen.sh runs the two in turn and prints their ratio.
//
// Not measured: the X server's own copy to a screen (a virtual one has none)
// and a compositor, the same for both sides.
//
// Content: the demo's pictures, or camera photographs (6000 x 4000, baseline
// and progressive) in their place; beside a photo screen, the slowest of its
// four pictures decoded alone by the host's decoder (slowest_decode_ms) and the
// four decoded one after another (serial_decode_ms).
#include "archive/EntryBytes.h"
#include "common/ExerciseWindow.h"
#include "common/OnTheDisplay.h"
#include "common/PaintCounter.h"
#include "engine/ContentLoader.h"
#include "engine/Random.h"
#include "engine/TimeLimits.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TJPEGImage.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned kSeed = 1234;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// The exercise window on the given archive, exposed, on a level that stays.
struct Window : ExerciseWindow {
    explicit Window(const char* archive) : ExerciseWindow(archive, TimeLimits::kNoLimitMinutes) {
        CProperties& settings = form->engine.settings;
        settings.Poziom = 0;
        settings.Skojarzenia = true;
        settings.PoziomNizszy = 0;
        settings.PoziomWyzszy = 200;
        // A level message would take the place of the next screen.
        settings.InformacjaZmianyPoziomu = false;
        exposed = WaitExposed(*form);
        SeedRandom(kSeed);
    }
    bool exposed = false;
};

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

/// Median, least and greatest of `values` in milliseconds, as counters.
void SetSpread(benchmark::State& state, const std::string& name, std::vector<double> values) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    state.counters[name + "_ms"] = values[values.size() / 2] * 1e3;
    state.counters[name + "_min"] = values.front() * 1e3;
    state.counters[name + "_max"] = values.back() * 1e3;
}

/// A new screen from the tick that ends the blank before it.
void BM_ScreenFromTheTick(benchmark::State& state, const char* archive, bool slowestDecode) {
    Window window(archive);
    if (!window.exposed) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    TTivornMainForm& form = *window.form;
    const int archiveFile = ::open(form.engine.archive.FileName().c_str(), O_RDONLY | O_CLOEXEC);
    const std::unique_ptr<const int, void (*)(const int*)> closing(&archiveFile, [](const int* fd) {
        if (*fd >= 0) ::close(*fd);
    });
    PaintCounter counter;
    std::vector<double> walls;
    std::vector<double> ticks;
    std::vector<double> slowest;
    std::vector<double> serial;
    double cpu = 0;
    long long paints = 0;
    for (auto _ : state) {
        // The blank between two screens, as the judged screen's delay ends it.
        form.ShowBlank();
        UntilPaintedOnTheDisplay(counter);
        const long long paintsBefore = counter.paints;
        const double c0 = ProcessCpuSeconds();
        const double t0 = WallSeconds();
        counter.listing =
            walls.size() == 5 && qEnvironmentVariableIsSet("TIVORN_BENCH_LIST_PAINTS");
        counter.since = t0;
        form.TimerSecTimer();
        const double handled = WallSeconds();
        if (counter.listing)
            std::fprintf(stderr, "tick handled at %.3f ms\n", (handled - t0) * 1e3);
        UntilPaintedOnTheDisplay(counter);
        const double t1 = WallSeconds();
        if (counter.listing)
            std::fprintf(stderr, "painted on the display at %.3f ms\n", (t1 - t0) * 1e3);
        counter.listing = false;
        cpu += ProcessCpuSeconds() - c0;
        paints += counter.paints - paintsBefore;
        walls.push_back(t1 - t0);
        ticks.push_back(handled - t0);
        state.SetIterationTime(t1 - t0);
        if (!slowestDecode) continue;
        // Each picture alone, as the host reads it: from the archive's mapped pages.
        double worst = 0;
        double all = 0;
        RESDATFILE& content = form.engine.archive;
        for (std::size_t i = 0; i < 4; ++i) {
            const int index =
                content.FindEntry(PictureEntry(content, form.engine.task.pictureNames[i]));
            if (index < 0 || !content.Usable(index)) continue;
            const FILEENTRY& entry = content.Entry(index);
            const EntryBytes bytes(archiveFile, entry.offset, entry.size);
            if (!bytes.Ok()) continue;
            QSize own;
            const double d0 = WallSeconds();
            benchmark::DoNotOptimize(TJPEGImage::Decode(
                bytes.Data(), bytes.Size(), form.pictureImage[i]->size(), own,
                [&bytes](std::size_t offset) { const_cast<EntryBytes&>(bytes).Passed(offset); }));
            worst = std::max(worst, WallSeconds() - d0);
            all += WallSeconds() - d0;
        }
        slowest.push_back(worst);
        serial.push_back(all);
    }
    if (paints == 0) {
        state.SkipWithError("no paint event: nothing was painted");
        return;
    }
    const auto count = static_cast<double>(state.iterations());
    SetSpread(state, "wall", walls);
    SetSpread(state, "tick", ticks);
    state.counters["cpu_ms"] = cpu * 1e3 / count;
    state.counters["paints"] = static_cast<double>(paints) / count;
    if (slowestDecode) {
        SetSpread(state, "slowest_decode", slowest);
        SetSpread(state, "serial_decode", serial);
        std::vector<double> ratios;
        for (std::size_t i = 0; i < walls.size(); ++i)
            if (slowest[i] > 0) ratios.push_back(walls[i] / slowest[i]);
        std::sort(ratios.begin(), ratios.end());
        if (!ratios.empty()) state.counters["vs_slowest"] = ratios[ratios.size() / 2];
    }
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}
BENCHMARK_CAPTURE(BM_ScreenFromTheTick, demo, TIVORN_DEMO_ARCHIVE, false)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// TIVORN_BENCH_PHOTOS names another photo archive (MakePhotoArchive's larger files).
const char* PhotoArchive() {
    static const QByteArray other = qgetenv("TIVORN_BENCH_PHOTOS");
    return other.isEmpty() ? TIVORN_PHOTO_ARCHIVE : other.constData();
}
BENCHMARK_CAPTURE(BM_ScreenFromTheTick, photos, PhotoArchive(), true)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// Plain libjpeg into Qt's RGB32 layout at the smallest of 1/8, 1/4, 1/2 and 1
/// that still covers `place`, as the host picks it.
QImage PlainDecode(const std::vector<unsigned char>& jpeg, QSize place) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX;
    for (const unsigned n : {1u, 2u, 4u, 8u}) {
        cinfo.scale_num = n;
        cinfo.scale_denom = 8;
        jpeg_calc_output_dimensions(&cinfo);
        if (cinfo.output_width >= unsigned(place.width()) &&
            cinfo.output_height >= unsigned(place.height()))
            break;
    }
    jpeg_start_decompress(&cinfo);
    QImage image(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

/// The floor's window: a white ground and four pictures in their places.
class FloorWindow : public QWidget {
public:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const QSize size = pictures[i].size();
            const QRect place = places[i];
            painter.drawImage(QPoint(place.x() + (place.width() - size.width()) / 2,
                                     place.y() + (place.height() - size.height()) / 2),
                              pictures[i]);
        }
    }
    std::vector<QRect> places;
    std::vector<QImage> pictures;
};

/// The floor of a new screen: the same pictures decoded, smooth-scaled into
/// the same places, and one paint of a plain window.
void BM_ScreenFloor(benchmark::State& state, const char* archive) {
    std::vector<std::vector<std::vector<unsigned char>>> screens;
    std::vector<QRect> places;
    {
        Window window(archive);
        for (int i = 0; i < 4; ++i) {
            const TImage* image = window.form->pictureImage[static_cast<std::size_t>(i)];
            places.emplace_back(image->mapTo(window.form.get(), QPoint(0, 0)), image->size());
        }
        for (long long i = 0; i < state.max_iterations; ++i) {
            window.form->StartScreen();
            screens.push_back(ScreenPictures(*window.form));
        }
    }
    QCoreApplication::processEvents();
    FloorWindow floor;
    floor.places = places;
    floor.setGeometry(0, 0, 1920, 1080);
    floor.showFullScreen();
    if (!WaitExposed(floor)) {
        state.SkipWithError("the floor's window was never exposed");
        return;
    }
    PaintCounter counter;
    UntilPaintedOnTheDisplay(counter);
    std::vector<double> walls;
    std::size_t next = 0;
    for (auto _ : state) {
        const double t0 = WallSeconds();
        floor.pictures.clear();
        const auto& screen = screens[next++ % screens.size()];
        for (std::size_t i = 0; i < screen.size(); ++i) {
            if (screen[i].empty()) continue;
            const QImage decoded = PlainDecode(screen[i], places[i].size());
            floor.pictures.push_back(
                decoded.scaled(places[i].size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        floor.update();
        UntilPaintedOnTheDisplay(counter);
        const double t1 = WallSeconds();
        walls.push_back(t1 - t0);
        state.SetIterationTime(t1 - t0);
    }
    SetSpread(state, "wall", walls);
    state.counters["paints"] = static_cast<double>(counter.paints) / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_ScreenFloor, demo, TIVORN_DEMO_ARCHIVE)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
