// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/app/JournalCommand.h"

#include "host/store/HostStore.h"
#include "host/store/StoreJournal.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <cstdio>

namespace {

const char* StateName(StoreJournal::State state) {
    return state == StoreJournal::State::SetAside ? "refused" : "waiting";
}

const char* KindName(StoreJournal::Kind kind) {
    switch (kind) {
    case StoreJournal::Kind::Training:
        return "training";
    case StoreJournal::Kind::Settings:
        return "settings";
    case StoreJournal::Kind::Note:
        return "note";
    }
    // Reached only by a value outside the cases above. Without a default label, compilers can warn
    // when a new kind is not handled.
    return "?";
}

void List(const QList<StoreJournal::Row>& rows) {
    std::printf("%d row(s) not sent\n", static_cast<int>(rows.size()));
    for (const StoreJournal::Row& r : rows) {
        std::printf("%s %s %s %s \"%s\" %s", qPrintable(r.uuid), StateName(r.state),
                    KindName(r.kind), qPrintable(r.made.toString(Qt::ISODate)),
                    qPrintable(r.person), qPrintable(r.store));
        // simplified() folds line breaks into spaces, so a reason of several lines still leaves
        // one line per row.
        if (!r.reason.isEmpty()) std::printf(": %s", qPrintable(r.reason.simplified()));
        std::printf("\n");
    }
}

bool Export(const QList<StoreJournal::Row>& rows, const QString& path, QString& error) {
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed export
    // leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    for (const StoreJournal::Row& r : rows) {
        const QJsonObject o{{QStringLiteral("uuid"), r.uuid},
                            {QStringLiteral("store"), r.store},
                            {QStringLiteral("kind"), QString::fromLatin1(KindName(r.kind))},
                            {QStringLiteral("state"), QString::fromLatin1(StateName(r.state))},
                            {QStringLiteral("person"), r.person},
                            {QStringLiteral("made"), r.made.toString(Qt::ISODateWithMs)},
                            {QStringLiteral("reason"), r.reason},
                            {QStringLiteral("ref"), r.ref},
                            {QStringLiteral("body"), r.body}};
        // The result needs no test here: QSaveFile remembers a write error, and commit() then
        // fails.
        file.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    }
    if (!file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    std::printf("exported %d row(s) to %s\n", static_cast<int>(rows.size()), qPrintable(path));
    return true;
}

// Each store the rows name is opened as the host opens it, and sent what waits for it.
bool Resend(StoreJournal& journal, const QString& uuid, QString& error) {
    // The uuid is empty when the command line named none.
    const int again = journal.Resend(uuid);
    std::printf("%d refused row(s) to be sent again\n", again);
    QSet<QString> stores;
    // Read after journal.Resend, so the set reflects the states that call left behind. It holds
    // each store once, however many rows wait for it.
    for (const StoreJournal::Row& r : journal.Unsent())
        if (r.state == StoreJournal::State::Waiting) stores.insert(r.store);
    bool ok = true;
    for (const QString& where : stores) {
        HostStore store;
        // Set before Open, and taken from the journal already open here, so the store is pointed
        // at the same one.
        store.SetJournalPath(journal.Path());
        store.Open(where);
        // Success takes both: Flush reports true and the store is not away afterwards.
        const bool sent = store.Flush() && !store.Away();
        std::printf("%s: %d waiting, %d refused%s\n", qPrintable(where), store.Pending(),
                    store.SetAside(),
                    sent ? "" : qPrintable(QStringLiteral(" (%1)").arg(store.Problem())));
        // A store that fails does not stop the loop; the others still get their turn, and the
        // failure is reported at the end.
        ok = ok && sent;
    }
    if (!ok) error = QStringLiteral("some rows could not be sent");
    return ok;
}

} // namespace

bool JournalCommand::Run(const QStringList& arguments, QString& error) {
    StoreJournal journal;
    QString notice;
    if (!journal.Open(StoreJournal::DefaultPath(), &error, &notice)) return false;
    // Goes to stderr, so that stdout carries only the command's own output.
    if (!notice.isEmpty()) std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(notice));
    // value(0) is an empty string when there are no arguments, so a bare --journal lists the rows.
    const QString action = arguments.value(0);
    if (action.isEmpty() || action == QLatin1String("list")) {
        std::printf("journal: %s\n", qPrintable(journal.Path()));
        List(journal.Unsent());
        return true;
    }
    // Too many words fail the size tests and fall through to the usage message, as an unknown
    // action does. For resend, value(1) is empty when no UUID follows.
    if (action == QLatin1String("resend") && arguments.size() <= 2)
        return Resend(journal, arguments.value(1), error);
    if (action == QLatin1String("export") && arguments.size() == 2)
        return Export(journal.Unsent(), arguments[1], error);
    error = QStringLiteral("--journal takes: list, resend [UUID], export FILE");
    return false;
}
