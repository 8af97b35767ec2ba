// SPDX-License-Identifier: GPL-3.0-or-later
// Child process for the store tests, so that what it does happens in another
// program, as another user or under a file-size limit:
//   PATH                       stores trainings without end and says after each
//                              commit which one is stored, until it is killed;
//   --store LOCATION N NAME    stores N trainings of NAME, each twice;
//   --journaled LOCATION JOURNAL N NAME
//                              stores N trainings of NAME with the journal at
//                              JOURNAL and says what became of each (and on
//                              stderr what the store noticed);
//   --hold-lock PATH MS [--reserved]
//                              holds the write lock of PATH for MS milliseconds
//                              (with the last, the one of a file not in WAL mode
//                              that others may still read);
//   --probe PATH [--as-nobody] [--file-limit BYTES]
//                              opens the store as the host does and says what it
//                              can read and whether a training is stored.

#include "host/store/HostStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

int StoreWithoutEnd(const QString& path) {
    HostStore store;
    if (!store.Open(path)) {
        std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
        return 1;
    }
    const auto person = store.AddPerson(QStringLiteral("Łucja Wąż"), QString(), nullptr);
    if (!person) {
        std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
        return 1;
    }
    for (int n = 1;; ++n) {
        TrainingRecord r;
        r.received = QDateTime::currentDateTime();
        r.total = n;
        r.correct = n / 2;
        r.props = QStringLiteral("TivornCBKategoria=Rośliny i zwierzęta; ");
        if (store.AddTraining(person->id, r) != StoreOutcome::Stored) return 1;
        std::printf("stored %lld %d\n", static_cast<long long>(r.id), n);
        std::fflush(stdout);
    }
}

// Stores `count` trainings of `name`, each written twice as a host that lost the
// answer to its first write does; says the key of each.
int StoreSome(const QString& location, int count, const QString& name) {
    HostStore store;
    if (!store.Open(location) || !store.Writable()) {
        std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
        return 1;
    }
    std::optional<Person> person = store.FindPerson(name);
    if (!person) person = store.AddPerson(name, QString(), nullptr);
    if (!person) person = store.FindPerson(name); // added by another host meanwhile
    if (!person) {
        std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
        return 1;
    }
    for (int n = 1; n <= count; ++n) {
        TrainingRecord r;
        r.received = QDateTime::currentDateTime();
        r.total = n;
        for (int attempt = 0; attempt < 2; ++attempt)
            if (store.AddTraining(person->id, r) != StoreOutcome::Stored) {
                std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
                return 1;
            }
        std::printf("stored %s\n", qPrintable(r.key));
    }
    return 0;
}

int StoreJournaled(const QString& location, const QString& journal, int count,
                   const QString& name) {
    HostStore store;
    store.SetJournalPath(journal);
    store.Open(location);
    std::optional<Person> person = store.FindPerson(name);
    QString problem;
    if (!person) person = store.AddPerson(name, QString(), &problem);
    if (!person) person = store.FindPerson(name); // added by another host meanwhile
    if (!person) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    for (int n = 1; n <= count; ++n) {
        TrainingRecord r;
        r.received = QDateTime::currentDateTime();
        r.total = n;
        const StoreOutcome outcome = store.AddTraining(person->id, r);
        std::printf("%s %s\n", IsKept(outcome) ? "kept" : "lost", qPrintable(r.key));
    }
    for (const QString& notice : store.TakeNotices())
        std::fprintf(stderr, "%s\n", qPrintable(notice));
    return 0;
}

int HoldLock(const QString& path, int ms, bool reserved) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("l"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (!db.open() || !q.exec(reserved ? QStringLiteral("BEGIN IMMEDIATE")
                                           : QStringLiteral("BEGIN EXCLUSIVE")))
            return 1;
        std::printf("locked\n");
        std::fflush(stdout);
        QThread::msleep(static_cast<unsigned long>(ms));
        q.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("l"));
    std::printf("released\n");
    std::fflush(stdout);
    return 0;
}

int Probe(const QString& path) {
    HostStore store;
    store.Open(path);
    const QString folder = QFileInfo(path).absolutePath();
    std::printf("folder-writable %d\n", access(QFile::encodeName(folder).constData(), W_OK) == 0);
    std::printf("available %d\nwritable %d\nproblem %s\n", store.Available(), store.Writable(),
                qPrintable(store.Problem()));
    const QList<Person> people = store.People();
    std::printf("people %d\n", static_cast<int>(people.size()));
    if (people.isEmpty()) return 0;
    std::printf("trainings %d\n", static_cast<int>(store.Trainings(people[0].id).size()));
    std::printf("settings %s\n", qPrintable(store.Settings(people[0].id)));
    TrainingRecord r;
    r.received = QDateTime::currentDateTime();
    r.total = 99;
    const StoreOutcome outcome = store.AddTraining(people[0].id, r);
    std::printf("add %s\n", outcome == StoreOutcome::Stored      ? "stored"
                            : outcome == StoreOutcome::Journaled ? "journaled"
                            : outcome == StoreOutcome::Held      ? "held"
                                                                 : "not-stored");
    std::printf("pending %d\n", store.Pending());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Before anything else: the limits hold for everything the store does.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--file-limit") == 0 && i + 1 < argc) {
            const rlim_t bytes = std::strtoull(argv[i + 1], nullptr, 10);
            const rlimit limit{bytes, bytes};
            std::signal(SIGXFSZ, SIG_IGN);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        }
        if (std::strcmp(argv[i], "--as-nobody") == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return 3;
    }
    QCoreApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--hold-lock") == 0)
        return HoldLock(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                        argc >= 5 && std::strcmp(argv[4], "--reserved") == 0);
    if (argc >= 5 && std::strcmp(argv[1], "--store") == 0)
        return StoreSome(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                         QString::fromLocal8Bit(argv[4]));
    if (argc >= 6 && std::strcmp(argv[1], "--journaled") == 0)
        return StoreJournaled(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                              std::atoi(argv[4]), QString::fromLocal8Bit(argv[5]));
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0)
        return Probe(QString::fromLocal8Bit(argv[2]));
    if (argc >= 2) return StoreWithoutEnd(QString::fromLocal8Bit(argv[1]));
    return 2;
}
