// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing a descriptor of 10,000 item lines spread over the 22 levels, read from
// a real archive: the whole start-up cost of the content.
#include "archive/ResDatFile.h"
#include "common/ArchiveWriter.h"
#include "common/BenchFolder.h"
#include "engine/ContentLoader.h"
#include "engine/LevelIndex.h"
#include "platform/files/FileSystem.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kItems = 10000;
constexpr int kLevels = LevelIndex::kCount;
/// "zdjęcie" in code page 1250.
const std::string kPicture = "zdj\xEA"
                             "cie";

struct BigDescriptor {
    BenchFolder folder;
    std::string path = folder.Path("qel_Tivorn.dat");
    std::size_t bytes = 0;

    BigDescriptor() {
        std::string text;
        for (int item = 0; item < kItems; ++item) {
            const int level = item * kLevels / kItems;
            if (item == 0 || level != (item - 1) * kLevels / kItems)
                text += (level < 12 ? "POZIOM " : "ZESTAWY ") + std::to_string(level + 1) + "\r\n";
            const std::string n = std::to_string(item);
            // The three line forms: plain, with an association, with a picture token.
            if (item % 3 == 0)
                text += "1 s\xB3owo" + n + "\r\n";
            else if (item % 3 == 1)
                text += "2 du\xBFy czerwony dom" + n + "\r\n";
            else
                text += "3 ma\xB3y kot" + n + " /" + kPicture + n + "\r\n";
        }
        bytes = text.size();
        ArchiveWriter().Add("qel_tivorn.txt", text, 1).WriteTo(path);
    }
};

void BM_LoadContent(benchmark::State& state) {
    static const BigDescriptor descriptor;
    // No log folder here, so the log records cost only the folder test.
    ScopedProgramFolder programFolder(descriptor.path.substr(0, descriptor.path.rfind('/')));
    RESDATFILE archive(descriptor.path);
    for (auto _ : state) {
        CVektorPoziomow levels;
        const int ok = LoadContent(archive, levels);
        if (ok != 1 || levels.Count() != kLevels) state.SkipWithError("descriptor did not load");
        benchmark::DoNotOptimize(levels);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(descriptor.bytes));
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

} // namespace
