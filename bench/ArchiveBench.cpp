// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an archive, the demo's and one whose directory fills the whole
// 256 KiB read (about 7,500 entries), each open followed by its floor: one
// read of the same bytes, the names lower-cased and sorted (thread CPU; the
// time shown is the open's). Then looking up every name of the full one.
#include "archive/ResDatFile.h"
#include "common/ArchiveWriter.h"
#include "common/BenchFolder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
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

/// The full directory, or the demo archive.
const std::string& ArchivePath(bool demo) {
    static const std::string demoPath = TIVORN_DEMO_ARCHIVE;
    return demo ? demoPath : Full().path;
}

/// The floor of an open: the file opened and its first 256 KiB read at once,
/// every name copied lower-cased (a table per byte), the names sorted.
std::size_t FloorOpen(const std::string& path) {
    const auto& lower = LowerCaseTable1250();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[RESDATFILE::DirectoryLimit]);
    const std::size_t got = std::fread(buffer.get(), 1, RESDATFILE::DirectoryLimit, file);
    std::fclose(file);
    std::int32_t count = 0;
    if (got >= 4) std::memcpy(&count, buffer.get(), 4);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t pos = 4; names.size() < static_cast<std::size_t>(count);) {
        const char* name = reinterpret_cast<const char*>(buffer.get() + pos + 4);
        const std::size_t length = std::strlen(name);
        std::string& lowered = names.emplace_back(name, length);
        for (char& c : lowered)
            c = static_cast<char>(lower[static_cast<unsigned char>(c)]);
        pos += 4 + length + 1 + 12;
        if (pos >= got) break;
    }
    std::sort(names.begin(), names.end());
    benchmark::DoNotOptimize(names.data());
    return names.size();
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// An open of the archive (the time shown), each followed by its floor;
/// floor_us and vs_floor give the floor and the ratio of the two.
void BM_OpenArchiveBesideItsFloor(benchmark::State& state, bool demo) {
    const std::string& path = ArchivePath(demo);
    int entries = 0;
    double open = 0;
    double floor = 0;
    for (auto _ : state) {
        const double t0 = CpuSeconds();
        {
            RESDATFILE archive(path);
            entries = archive.Count();
            benchmark::DoNotOptimize(entries);
        }
        const double t1 = CpuSeconds();
        benchmark::DoNotOptimize(FloorOpen(path));
        const double t2 = CpuSeconds();
        state.SetIterationTime(t1 - t0);
        open += t1 - t0;
        floor += t2 - t1;
    }
    state.counters["entries"] = entries;
    state.counters["floor_us"] = floor * 1e6 / static_cast<double>(state.iterations());
    state.counters["vs_floor"] = floor > 0 ? open / floor : 0;
}
BENCHMARK_CAPTURE(BM_OpenArchiveBesideItsFloor, full, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenArchiveBesideItsFloor, demo, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
