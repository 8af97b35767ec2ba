// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/BenchStore.h"

#include "common/BenchTraining.h"
#include "common/TestStores.h"
#include "host/store/HostStore.h"

#include <QTemporaryDir>

namespace {

// Five trainings a day, the newest today.
constexpr double kDaysApart = 0.2;

} // namespace

bool MakeBenchStore(const QString& location, int count, QString& error) {
    {
        // A journal of its own, away from the store (which may be a server's).
        const QTemporaryDir journal;
        HostStore store;
        store.SetJournalPath(journal.filePath(QStringLiteral("journal.sqlite")));
        if (!store.Open(location) || !store.Writable()) {
            error = store.Problem();
            return false;
        }
        const std::optional<Person> person =
            store.AddPerson(QString::fromUtf8(kBenchPerson), QString(), &error);
        if (!person) return false;
        store.MarkChosen(person->id);
        const double today = DaysFromDateTime(QDateTime::currentDateTime());
        TrainingRecord first =
            BenchTraining(QDateTime::currentDateTime(), today - kDaysApart * (count - 1));
        if (store.AddTraining(person->id, first) != StoreOutcome::Stored) {
            error = store.Problem();
            return false;
        }
    }
    // The columns of the training table other than its key and start.
    const QString rest = QStringLiteral(
        "received, work_time, pause_time, host_param1, host_param2, level_start, level_stop, "
        "correct, incorrect, total, time_exp, pauses, sound_repeats, corrections, score, "
        "min_time, max_time, avg_time, script, props, percent, usr_break, note");
    for (int have = 1; have < count; have *= 2)
        TestStores::Query(location, QStringLiteral("INSERT INTO training (person_id, uuid, "
                                                   "start_time, %1) SELECT person_id, uuid || "
                                                   "'.%3', start_time + %2, %1 FROM training")
                                        .arg(rest)
                                        .arg(have * kDaysApart)
                                        .arg(have));
    TestStores::Query(location, QStringLiteral("DELETE FROM training WHERE id NOT IN "
                                               "(SELECT id FROM training ORDER BY id LIMIT %1)")
                                    .arg(count));
    // A server's statistics and visibility as its autovacuum keeps them for a
    // history grown over years.
    if (location.startsWith(QLatin1String("postgres")))
        TestStores::Query(location, QStringLiteral("VACUUM ANALYZE training"));
    if (TestStores::Query(location, QStringLiteral("SELECT count(*) FROM training")).toInt() ==
        count)
        return true;
    error = QStringLiteral("the trainings were not all copied into %1").arg(location);
    return false;
}
