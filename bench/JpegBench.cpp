// LoadJpegAt of a picture the size the exercise shows, beside a bare libjpeg
// decode of the same bytes: the loader's overhead is their ratio.
#include "archive/ResDatFile.h"
#include "common/ArchiveWriter.h"
#include "common/BareJpegDecode.h"
#include "common/BenchFolder.h"
#include "common/TestMedia.h"
#include "platform/ui/TImage.h"

#include <benchmark/benchmark.h>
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

} // namespace
