// The host's store on its two engines in one run: storing one training record
// (one transaction, as after every training) and reading a person's whole
// history of 1,000 trainings (as the history page does). The server is the
// throwaway one bench/store.sh starts on this machine (TIVORN_TEST_PG_URL);
// without it only the file is measured.
#include "common/BenchTraining.h"
#include "common/TestStores.h"
#include "host/store/HostStore.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The n-th of a person's trainings, ten minutes apart.
TrainingRecord Record(int n) {
    return BenchTraining(QDateTime(QDate(2026, 1, 1), QTime(9, 0)).addSecs(600 * n),
                         46023.0 + n / 100.0);
}

// A store with one person, made once per engine and benchmark.
struct Fixture {
    std::unique_ptr<TestStores> stores;
    HostStore store;
    qint64 person = 0;

    bool Make(TestStores::Engine engine, int trainings, benchmark::State& state) {
        if (engine == TestStores::Engine::PostgreSQL && !TestStores::HasServer()) {
            state.SkipWithError("no server: run bench/store.sh");
            return false;
        }
        stores = std::make_unique<TestStores>(engine);
        store.SetJournalPath(stores->Folder() + QStringLiteral("/journal.sqlite"));
        if (!store.Open(stores->New(QStringLiteral("bench.sqlite"))) || !store.Writable()) {
            state.SkipWithError(qPrintable(store.Problem()));
            return false;
        }
        person = store.AddPerson(QStringLiteral("Łucja"), QString(), nullptr)->id;
        for (int i = 0; i < trainings; ++i) {
            TrainingRecord r = Record(i);
            store.AddTraining(person, r);
        }
        return true;
    }
};

void StoreOneRecord(benchmark::State& state) {
    Fixture f;
    if (!f.Make(static_cast<TestStores::Engine>(state.range(0)), 0, state)) return;
    int n = 0;
    for (auto _ : state) {
        TrainingRecord r = Record(n++);
        if (f.store.AddTraining(f.person, r) != StoreOutcome::Stored)
            state.SkipWithError("not stored");
    }
    state.SetLabel(TestStores::EngineName(static_cast<TestStores::Engine>(state.range(0))));
}

void ReadHistoryOf1000(benchmark::State& state) {
    Fixture f;
    if (!f.Make(static_cast<TestStores::Engine>(state.range(0)), 1000, state)) return;
    for (auto _ : state) {
        const QList<TrainingRecord> history = f.store.Trainings(f.person);
        if (history.size() != 1000) state.SkipWithError("history incomplete");
        benchmark::DoNotOptimize(history.data());
    }
    state.SetLabel(TestStores::EngineName(static_cast<TestStores::Engine>(state.range(0))));
}

constexpr int kSQLite = static_cast<int>(TestStores::Engine::SQLite);
constexpr int kServer = static_cast<int>(TestStores::Engine::PostgreSQL);

BENCHMARK(StoreOneRecord)->Arg(kSQLite)->Arg(kServer)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadHistoryOf1000)->Arg(kSQLite)->Arg(kServer)->Unit(benchmark::kMillisecond);

} // namespace
