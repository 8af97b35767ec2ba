// Setting up one screen of the exercise window at 1920 x 1080 with the demo
// content (the draw, four pictures decoded, the tiles filled and fitted, the
// big frame laid out), then the same with the four pictures painted scaled to
// their panels, beside a bare libjpeg decode of the same four pictures. All
// run the same 200 screens: a fresh window with the same seed draws the same
// sequence.
#include "common/BareJpegDecode.h"
#include "common/BenchFolder.h"
#include "engine/Random.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPanel.h"
#include "screen/TTivornMainForm.h"

#include <QFile>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kScreens = 200;
constexpr unsigned kSeed = 1234;

struct Demo {
    BenchFolder folder;
    ScopedProgramFolder programFolder{folder.Path("")};
    Demo() {
        QFile::copy(QStringLiteral(TIVORN_DEMO_ARCHIVE),
                    QString::fromStdString(folder.Path("qel_Tivorn.dat")));
    }
};

Demo& Shared() {
    static Demo demo;
    return demo;
}

/// A window shown at 1920 x 1080 with its show handler left out, the level
/// kept whatever happens, and the generator seeded.
std::unique_ptr<TTivornMainForm> OpenWindow() {
    Shared();
    auto form = std::make_unique<TTivornMainForm>(nullptr);
    form->OnShow = nullptr;
    form->OnClose = nullptr;
    form->Show();
    form->SetBounds(0, 0, 1920, 1080);
    form->CreateTileFrames();
    form->FormResize();
    form->engine.settings.Poziom = 0;
    form->engine.settings.Skojarzenia = true;
    form->engine.settings.PoziomNizszy = 0;
    form->engine.settings.PoziomWyzszy = 200;
    SeedRandom(kSeed);
    return form;
}

void BM_StartScreen(benchmark::State& state) {
    auto form = OpenWindow();
    for (auto _ : state)
        form->StartScreen();
}
BENCHMARK(BM_StartScreen)->Iterations(kScreens)->Unit(benchmark::kMillisecond);

void BM_StartScreenAndPaintPictures(benchmark::State& state) {
    auto form = OpenWindow();
    QPixmap canvas(form->PRys0->Width(), form->PRys0->Height());
    for (auto _ : state) {
        form->StartScreen();
        // The pictures are scaled where they are drawn.
        for (TImage* image : form->pictureImage)
            image->render(&canvas);
    }
}
BENCHMARK(BM_StartScreenAndPaintPictures)->Iterations(kScreens)->Unit(benchmark::kMillisecond);

/// The JPEG bytes of the four pictures of each of the screens above.
std::vector<std::vector<std::vector<unsigned char>>> ScreenPictures() {
    auto form = OpenWindow();
    std::vector<std::vector<std::vector<unsigned char>>> screens;
    for (int s = 0; s < kScreens; ++s) {
        form->StartScreen();
        std::vector<std::vector<unsigned char>> pictures;
        for (const AnsiString& name : form->engine.task.pictureNames) {
            int index = form->engine.archive.FindEntry(AnsiString("v:\\") + name + ".jpg");
            if (index < 0)
                index = form->engine.archive.FindEntry(AnsiString("fot\\") + name + ".jpg");
            std::vector<unsigned char> bytes;
            if (index >= 0) form->engine.archive.ReadEntry(index, bytes);
            pictures.push_back(std::move(bytes));
        }
        screens.push_back(std::move(pictures));
    }
    return screens;
}

void Decode(const std::vector<unsigned char>& jpeg) {
    if (!jpeg.empty()) BareJpegDecode(jpeg.data(), jpeg.size());
}

void BM_BareDecodeOfTheSamePictures(benchmark::State& state) {
    const auto screens = ScreenPictures();
    std::size_t s = 0;
    for (auto _ : state) {
        for (const auto& jpeg : screens[s % screens.size()])
            Decode(jpeg);
        ++s;
    }
}
BENCHMARK(BM_BareDecodeOfTheSamePictures)->Iterations(kScreens)->Unit(benchmark::kMillisecond);

} // namespace
