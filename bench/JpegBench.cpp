// LoadJpegAt of a picture the size the exercise shows, beside a bare libjpeg
// decode of the same bytes: the loader's overhead is their ratio.
#include "archive/ResDatFile.h"
#include "archive/TestMedia.h"
#include "common/ArchiveWriter.h"
#include "common/BenchFolder.h"
#include "platform/ui/TImage.h"

#include <QApplication>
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
    for (auto _ : state) {
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr jerr{};
        cinfo.err = jpeg_std_error(&jerr);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        std::vector<unsigned char> pixels(std::size_t(cinfo.output_width) * cinfo.output_height *
                                          3);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row =
                pixels.data() + std::size_t(cinfo.output_scanline) * cinfo.output_width * 3;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_BareLibjpegDecode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
