// Opening an archive whose directory fills the whole 256 KiB read, and looking
// up every one of its names.
#include "archive/ResDatFile.h"
#include "common/ArchiveWriter.h"
#include "common/BenchFolder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

struct FullArchive {
    BenchFolder folder;
    std::string path = folder.Path("full.dat");
    std::vector<AnsiString> keys;

    FullArchive() {
        // Picture names as the content uses them, stored in capitals and out of
        // order so the reader lower-cases and sorts every one.
        ArchiveWriter writer;
        std::size_t used = 4;
        for (int i = 0;; ++i) {
            char name[40];
            std::snprintf(name, sizeof name, "FOT\\S%05dŁOWO.JPG", (i * 7919) % 100000);
            const AnsiString stored = AnsiString::FromUtf8(name);
            if (used + stored.Length() + 17 > RESDATFILE::DirectoryLimit) break;
            used += stored.Length() + 17;
            writer.AddRaw(stored.Bytes(), 0, 4, 2);
            keys.push_back(stored);
        }
        writer.WriteTo(path);
    }
};

const FullArchive& Full() {
    static const FullArchive archive;
    return archive;
}

void BM_OpenFullDirectory(benchmark::State& state) {
    const FullArchive& full = Full();
    for (auto _ : state) {
        RESDATFILE archive(full.path);
        benchmark::DoNotOptimize(archive.Count());
    }
    state.counters["entries"] = static_cast<double>(full.keys.size());
}
BENCHMARK(BM_OpenFullDirectory)->Unit(benchmark::kMillisecond);

void BM_LookUpEveryName(benchmark::State& state) {
    const FullArchive& full = Full();
    const RESDATFILE archive(full.path);
    for (auto _ : state) {
        int found = 0;
        for (const AnsiString& key : full.keys)
            found += archive.FindEntry(key) >= 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(full.keys.size()));
}
BENCHMARK(BM_LookUpEveryName)->Unit(benchmark::kMillisecond);

} // namespace
