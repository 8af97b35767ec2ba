// Child process for the crash test: stores trainings without end and says after
// each commit which one is stored, until it is killed.

#include "host/HostStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    HostStore store;
    if (!store.Open(QString::fromLocal8Bit(argv[1]))) {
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
        if (!store.AddTraining(person->id, r)) return 1;
        std::printf("stored %lld %d\n", static_cast<long long>(r.id), n);
        std::fflush(stdout);
    }
}
