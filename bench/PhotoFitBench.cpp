// SPDX-License-Identifier: GPL-3.0-or-later
// A phone's photograph made fit for the screen (the packer's build --fit and the
// host's import): 12, 108 and 200 megapixels taken upright (EXIF orientation 6),
// fitted to 1024 pixels. peak_MB is how far the process's peak memory rose
// above what it held with the photograph's file in memory: a high-water mark,
// so run one case a process (--benchmark_filter=BM_FitPhoto/width:16320/file:1).
#include "common/TestMedia.h"
#include "platform/photo/PhotoFit.h"

#include <QFile>
#include <QTemporaryDir>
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
    // From a file (the host's import), or from memory (the packer's build).
    const bool fromFile = state.range(1) != 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IMG_0001.jpg"));
    if (fromFile) {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
    }
    // Google Benchmark calls this more than once; the first fit is the one measured.
    static std::map<std::pair<int, bool>, long> rise;
    const long before = PeakKb();
    for (auto _ : state) {
        const PhotoFit::Fitted fitted =
            fromFile ? PhotoFit::FitFile(path, 1024) : PhotoFit::Fit(bytes, 1024);
        if (fitted.size != QSize(768, 1024)) state.SkipWithError("not fitted upright");
        rise.emplace(std::pair{width, fromFile}, PeakKb() - before);
        benchmark::DoNotOptimize(fitted);
    }
    state.counters["megapixels"] = width * double(height) / 1e6;
    state.counters["file_MB"] = file.size() / 1e6;
    state.counters["peak_MB"] = rise[{width, fromFile}] / 1024.0;
}
BENCHMARK(BM_FitPhoto)
    ->ArgNames({"width", "file"})
    ->ArgsProduct({{4000, 12000, 16320}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
