// SPDX-License-Identifier: GPL-3.0-or-later
// The host's store on its two engines in one run: storing one training record
// (one transaction, as after every training) and reading a person's whole
// history of 1,000 trainings (as the history page does). On the server also:
// a record written straight to it in one transaction (as before the journal),
// against journaled and sent (the journal's commit, the server's, and the row
// marked), and what the end of a training waits for when a thread of its own
// sends (the journal's commit only). The server is the
// throwaway one bench/store.sh starts on this machine (TIVORN_TEST_PG_URL);
// without it only the file is measured.
#include "common/BenchTraining.h"
#include "common/TestStores.h"
#include "host/store/HostStore.h"
#include "host/store/JournalSending.h"
#include "host/store/StoreSender.h"
#include "host/store/TrainingRow.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <QUuid>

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

// The write as it was before the journal: one transaction on the server, nothing local.
void ServerDirectWrite(benchmark::State& state) {
    if (!TestStores::HasServer()) return state.SkipWithError("no server: run bench/store.sh");
    TestStores stores(TestStores::Engine::PostgreSQL);
    const QString db = stores.New(QStringLiteral("direct"));
    {
        HostStore schema;
        if (!schema.Open(db)) return state.SkipWithError(qPrintable(schema.Problem()));
    }
    StoreLocation where;
    QString error;
    StoreLocation::Parse(db, where, error);
    QSqlDatabase conn =
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("direct"));
    conn.setHostName(where.host);
    conn.setPort(where.port);
    conn.setDatabaseName(where.database);
    conn.setUserName(where.user);
    if (!conn.open()) return state.SkipWithError("cannot connect");
    {
        QSqlQuery q(conn);
        const qint64 person = JournalSending::PersonId(q, QStringLiteral("Łucja"));
        int n = 0;
        for (auto _ : state) {
            TrainingRecord r = Record(n++);
            r.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
            if (!q.exec(QStringLiteral("BEGIN")) || !TrainingRow::Insert(q, person, r) ||
                !q.exec(QStringLiteral("COMMIT")))
                state.SkipWithError("not stored");
        }
    }
    conn.close();
    conn = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("direct"));
    state.SetLabel("PostgreSQL, no journal");
}

// Journaled, then sent on this thread: the whole way a record goes.
void ServerJournaledAndSent(benchmark::State& state) {
    Fixture f;
    if (!f.Make(TestStores::Engine::PostgreSQL, 0, state)) return;
    int n = 0;
    for (auto _ : state) {
        TrainingRecord r = Record(n++);
        if (f.store.AddTraining(f.person, r) != StoreOutcome::Stored)
            state.SkipWithError("not sent");
    }
    state.SetLabel("PostgreSQL, journal + server");
}

// What the end of a training waits for with a sender of its own: the journal's commit.
void ServerJournaledForTheSender(benchmark::State& state) {
    Fixture f;
    if (!f.Make(TestStores::Engine::PostgreSQL, 0, state)) return;
    StoreSender sender(f.store);
    int n = 0;
    for (auto _ : state) {
        TrainingRecord r = Record(n++);
        if (f.store.AddTraining(f.person, r) != StoreOutcome::Journaled)
            state.SkipWithError("not journaled");
    }
    // Everything sent before the next benchmark (the timed loop is over).
    while (f.store.Pending() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    state.SetLabel("PostgreSQL, journal only (sent by the sender)");
}

constexpr int kSQLite = static_cast<int>(TestStores::Engine::SQLite);
constexpr int kServer = static_cast<int>(TestStores::Engine::PostgreSQL);

BENCHMARK(StoreOneRecord)->Arg(kSQLite)->Arg(kServer)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadHistoryOf1000)->Arg(kSQLite)->Arg(kServer)->Unit(benchmark::kMillisecond);
BENCHMARK(ServerDirectWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(ServerJournaledAndSent)->Unit(benchmark::kMillisecond);
BENCHMARK(ServerJournaledForTheSender)->Unit(benchmark::kMillisecond);

} // namespace
