// SPDX-License-Identifier: GPL-3.0-or-later
// A phone's photograph made fit for the screen (the packer's build --fit and the
// host's import): 12, 108 and 200 megapixels taken upright (EXIF orientation 6),
// fitted to 1024 pixels. peak_MB is how far the process's peak memory rose
// above what it held with the photograph's file in memory: a high-water mark,
// so run one size a process (--benchmark_filter=BM_FitPhoto/16320).
#include "common/TestMedia.h"
#include "platform/photo/PhotoFit.h"

#include <benchmark/benchmark.h>
#include <map>
#include <sys/resource.h>

namespace {

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_FitPhoto(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = width * 3 / 4;
    const std::string file = WithExifOrientation(MakeLargeJpeg(width, height, 85), 6);
    const QByteArray bytes(file.data(), static_cast<qsizetype>(file.size()));
    // Google Benchmark calls this more than once; the first fit is the one measured.
    static std::map<int, long> rise;
    const long before = PeakKb();
    for (auto _ : state) {
        const PhotoFit::Fitted fitted = PhotoFit::Fit(bytes, 1024);
        if (fitted.size != QSize(768, 1024)) state.SkipWithError("not fitted upright");
        rise.emplace(width, PeakKb() - before);
        benchmark::DoNotOptimize(fitted);
    }
    state.counters["megapixels"] = width * double(height) / 1e6;
    state.counters["file_MB"] = file.size() / 1e6;
    state.counters["peak_MB"] = rise[width] / 1024.0;
}
BENCHMARK(BM_FitPhoto)->Arg(4000)->Arg(12000)->Arg(16320)->Unit(benchmark::kMillisecond);

} // namespace
