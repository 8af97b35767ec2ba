// SPDX-License-Identifier: GPL-3.0-or-later
// LoadJpegAt of a picture the size the exercise shows, beside a bare libjpeg
// decode of the same bytes: the loader's overhead is their ratio. Then the two
// camera photographs (6000 x 4000, baseline and progressive) loaded for a
// picture's place on a 1920 x 1080 screen.
#include "archive/ResDatFile.h"
#include "common/ArchiveWriter.h"
#include "common/BareJpegDecode.h"
#include "common/BenchFolder.h"
#include "common/TestMedia.h"
#include "platform/ui/TImage.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

struct Picture {
    BenchFolder folder;
    std::string path = folder.Path("pictures.dat");
    std::string jpeg = MakeJpeg(300, 300);

    Picture() {
        ArchiveWriter writer;
        writer.Add("fot\\kot.jpg", jpeg, 2);
        writer.WriteTo(path);
    }
};

const Picture& Shared() {
    static const Picture picture;
    return picture;
}

void BM_LoadJpegAt(benchmark::State& state) {
    RESDATFILE archive(Shared().path);
    TImage image(nullptr);
    const int index = archive.FindEntry("fot\\kot.jpg");
    for (auto _ : state)
        benchmark::DoNotOptimize(archive.LoadJpegAt(index, &image));
}
BENCHMARK(BM_LoadJpegAt)->Unit(benchmark::kMicrosecond);

void BM_BareLibjpegDecode(benchmark::State& state) {
    const std::string& jpeg = Shared().jpeg;
    for (auto _ : state)
        BareJpegDecode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
}
BENCHMARK(BM_BareLibjpegDecode)->Unit(benchmark::kMicrosecond);

#ifdef TIVORN_PHOTO_ARCHIVE
bool IsProgressive(const std::vector<unsigned char>& jpeg) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    const bool progressive = cinfo.progressive_mode != FALSE;
    jpeg_destroy_decompress(&cinfo);
    return progressive;
}

/// The photograph archive stores the baseline one first, then the progressive one,
/// under every picture name; these two names are far apart in its directory.
void BM_LoadPhotograph(benchmark::State& state, bool progressive) {
    RESDATFILE archive(TIVORN_PHOTO_ARCHIVE);
    int index = -1;
    for (int i = 0; i < archive.Count() && index < 0; ++i) {
        std::vector<unsigned char> bytes;
        if (archive.Directory()[static_cast<std::size_t>(i)].type != ResType::Jpeg) continue;
        archive.ReadEntry(i, bytes);
        if (bytes.size() > 1000000 && IsProgressive(bytes) == progressive) index = i;
    }
    if (index < 0) {
        state.SkipWithError("no such photograph in the archive");
        return;
    }
    TImage image(nullptr);
    image.SetBounds(0, 0, 250, 250);
    image.SetProportional(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(archive.LoadJpegAt(index, &image));
    state.counters["kept_w"] = image.Picture()->Graphic()->ToImage().width();
}
BENCHMARK_CAPTURE(BM_LoadPhotograph, baseline, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPhotograph, progressive, true)->Unit(benchmark::kMillisecond);
#endif

} // namespace
