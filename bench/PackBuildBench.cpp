// SPDX-License-Identifier: GPL-3.0-or-later
// tivorn-pack build on a descriptor of 10,000 and 100,000 item lines over the
// 22 levels: items that fill screens, and items that all share their level's
// associated word (no two can share a screen, which the check has to find).
#include "common/BenchFolder.h"
#include "pack/BuildCommand.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kLevels = 22;

struct Folder {
    BenchFolder folder;
    std::string source = folder.Path("src");

    Folder(int items, bool apart) {
        std::filesystem::create_directory(source);
        std::string text;
        for (int item = 0; item < items; ++item) {
            const int level = item * kLevels / items;
            if (item == 0 || level != (item - 1) * kLevels / items)
                text += (level < 12 ? "POZIOM " : "ZESTAWY ") + std::to_string(level + 1) + "\n";
            const std::string n = std::to_string(item);
            if (level >= 9 && level <= 11)
                text += "1 s" + (apart ? n : "") + " ma w" + n + " /p" + n + "\n";
            else
                text += "1 " + (apart ? "s" + n : std::string("kot")) + " w" + n + "\n";
        }
        std::ofstream(source + "/qel_Tivorn.txt", std::ios::binary) << text;
    }
};

void BM_BuildDescriptor(benchmark::State& state) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Folder>> folders;
    const int items = static_cast<int>(state.range(0));
    const bool apart = state.range(1) != 0;
    auto& folder = folders[{items, apart}];
    if (!folder) folder = std::make_unique<Folder>(items, apart);
    const std::string archive = folder->folder.Path("out.dat");
    for (auto _ : state) {
        std::ostringstream out, err;
        if (BuildCommand(folder->source, archive).Run(out, err) != 0)
            state.SkipWithError("build failed");
    }
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_BuildDescriptor)
    ->ArgNames({"lines", "apart"})
    ->ArgsProduct({{10000, 100000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

} // namespace
