// SPDX-License-Identifier: GPL-3.0-or-later
// The clinic's overview (Pacjenci) and one person's history on both engines,
// with the people and trainings seeded by SQL: 500 people of 200 trainings
// (a clinic), and on the server 2,000 of 500 (a region, 1,000,000 rows). The
// server is the throwaway one bench/store.sh starts (TIVORN_TEST_PG_URL);
// without it only the file is measured.
#include "common/TestStores.h"
#include "host/store/HostStore.h"
#include "host/window/OverviewModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Every training of every person, half a day apart back from now.
QString SeedTrainings(TestStores::Engine engine, int each) {
    // Start times are stored as a number of days, so training j begins at now - j * 0.5: j = 3 is
    // a day and a half ago, and 200 trainings reach back about 100 days.
    const double now = DaysFromDateTime(QDateTime::currentDateTime());
    // Matched to the values below by position alone, so a column added or moved here needs the
    // same change there.
    const QString columns = QStringLiteral(
        "person_id, uuid, received, start_time, work_time, pause_time, host_param1, host_param2,"
        " level_start, level_stop, correct, incorrect, total, time_exp, pauses, sound_repeats,"
        " corrections, score, min_time, max_time, avg_time, script, props, percent, usr_break,"
        " workstation");
    // The uuid joins person and training number ("3-4"), so it differs for every row. The two
    // answer counts add up to the total of 20: person 3, training 4 gives 17 and 3. The space in
    // "% 10" keeps QString::arg from taking it for a place marker.
    const QString values =
        QStringLiteral(
            "p.id, p.id || '-' || k.j, '2026-01-01T10:00:00.000', %1 - k.j * 0.5, 0.01, 0, 0, 0,"
            " 5, 6, 10 + (k.j + p.id) % 10, 10 - (k.j + p.id) % 10, 20, 0, 0, 0, 1, 50, 1, 5, 2,"
            " '', 'TivornEPoziom=5; ', 100, 0, 'Gabinet'")
            .arg(now, 0, 'f', 6);
    // generate_series includes both ends, so 0 to each - 1 makes `each` rows a person.
    if (engine == TestStores::Engine::PostgreSQL)
        return QStringLiteral("INSERT INTO training (%1) SELECT %2 FROM person p "
                              "CROSS JOIN generate_series(0, %3) AS k(j)")
            .arg(columns, values)
            .arg(each - 1);
    // The same numbers by recursion: the last step runs from j = each - 2, so 200 trainings are j
    // = 0 to 199. The first row comes before the test, so `each` must be at least 1.
    return QStringLiteral("WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k "
                          "WHERE j < %3) INSERT INTO training (%1) SELECT %2 FROM person p, k")
        .arg(columns, values)
        .arg(each - 1);
}

// Names run from "Osoba 1" to "Osoba <people>"; OnePersonsHistory finds its person by such a name.
QString SeedPeople(TestStores::Engine engine, int people) {
    if (engine == TestStores::Engine::PostgreSQL)
        return QStringLiteral("INSERT INTO person (name) SELECT 'Osoba ' || i FROM "
                              "generate_series(1, %1) AS s(i)")
            .arg(people);
    return QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE "
                          "i < %1) INSERT INTO person (name) SELECT 'Osoba ' || i FROM s")
        .arg(people);
}

// A store of `people` people with `each` trainings and a plan each, made once per run.
struct Seeded {
    std::unique_ptr<TestStores> stores;
    QString location;
    // Declared last and so destroyed first, before the TestStores that gave its location.
    HostStore store;

    // On false the state is already marked as skipped with the reason, and the caller only has to
    // return.
    bool Make(TestStores::Engine engine, int people, int each, benchmark::State& state) {
        if (engine == TestStores::Engine::PostgreSQL && !TestStores::HasServer()) {
            state.SkipWithError("no server: run bench/store.sh");
            return false;
        }
        stores = std::make_unique<TestStores>(engine);
        location = stores->New(QStringLiteral("overview.sqlite"));
        {
            // Opened before the seeding, whose SQL needs the tables in place, and gone again
            // before the rows go in.
            HostStore schema;
            if (!schema.Open(location)) {
                state.SkipWithError(qPrintable(schema.Problem()));
                return false;
            }
        }
        // People come first: the trainings and plans are selected from the person table, and an
        // empty one would give none.
        TestStores::Query(location, SeedPeople(engine, people));
        TestStores::Query(location, SeedTrainings(engine, each));
        TestStores::Query(location, QStringLiteral("INSERT INTO plan (person_id, weekly_aim) "
                                                   "SELECT id, 60 FROM person"));
        // Fresh statistics after the bulk inserts, so the query planner knows the tables' real
        // sizes.
        for (const char* table : {"person", "training", "plan"})
            TestStores::Query(location, QStringLiteral("ANALYZE %1").arg(QLatin1String(table)));
        store.SetJournalPath(stores->Folder() + QStringLiteral("/journal.sqlite"));
        if (!store.Open(location)) {
            state.SkipWithError(qPrintable(store.Problem()));
            return false;
        }
        // The seeding queries' results are not looked at, so this count catches a failure in
        // people or trainings: 500 people of 200 must give 100,000 rows.
        const int rows = TestStores::Query(location, QStringLiteral("SELECT count(*) FROM "
                                                                    "training"))
                             .toInt();
        if (rows != people * each) {
            state.SkipWithError("seeding failed");
            return false;
        }
        return true;
    }
};

// The page's first showing: the store's two queries and the model filled.
void Overview(benchmark::State& state) {
    // The arguments are engine, people and trainings each. The library may call the function
    // several times to settle the iteration count; each call seeds anew, outside the timed loop.
    const auto engine = static_cast<TestStores::Engine>(state.range(0));
    Seeded s;
    if (!s.Make(engine, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), state))
        return;
    OverviewModel model;
    for (auto _ : state) {
        model.SetRows(s.store.Overview(QDate::currentDate()), QDate::currentDate());
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel(TestStores::EngineName(engine));
}

// One person's Historia in the largest store: all their trainings read.
void OnePersonsHistory(benchmark::State& state) {
    const auto engine = static_cast<TestStores::Engine>(state.range(0));
    Seeded s;
    if (!s.Make(engine, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), state))
        return;
    // Needs at least 1,000 people seeded, as the lookup's result is used directly.
    const qint64 id = s.store.FindPerson(QStringLiteral("Osoba 1000"))->id;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store.Trainings(id).size());
    state.SetLabel(TestStores::EngineName(engine));
}

constexpr int kFile = static_cast<int>(TestStores::Engine::SQLite);
constexpr int kServer = static_cast<int>(TestStores::Engine::PostgreSQL);

BENCHMARK(Overview)
    ->Args({kFile, 500, 200})
    ->Args({kServer, 500, 200})
    ->Args({kServer, 2000, 500})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(OnePersonsHistory)->Args({kServer, 2000, 500})->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
