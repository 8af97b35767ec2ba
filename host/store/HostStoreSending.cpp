// SPDX-License-Identifier: GPL-3.0-or-later
// What the store sends: the journal written first and sent afterwards, and
// what is held when nothing could take it.
#include "host/store/HostStore.h"

#include "host/records/ResultFormat.h"
#include "host/store/JournalSending.h"

#include <QSqlQuery>

// Tracks whether the server answers and moves what was kept back into the database. Trainings in
// held_ exist only in memory and go first, for files and servers alike; on a server the waiting
// journal rows follow through JournalSending. Both steps call Connect when away_ is set and stop
// at the first failure, leaving the rest for the next Flush. Problems gather in notices_ and
// changedElsewhere_ until the Take methods hand them over, and PendingNote puts the present state
// into words.
void HostStore::SetServerState(bool answers, const QString& problem, const QString& details,
                               bool loginRefused) {
    if (!IsServer() || !available_) return;
    if (answers) {
        // Back: this thread reads from it again at its next look.
        if (away_ && !Connect()) return;
        return;
    }
    away_ = true;
    writable_ = false;
    loginRefused_ = loginRefused;
    problem_ = problem;
    details_ = details;
}

// Stamps the row with this database's binding, by which it is later counted and sent. A failure
// leaves its text in notices_, once however often it recurs, and the caller must then try another
// way.
bool HostStore::Journal(StoreJournal::Row& row) {
    row.store = binding_;
    QString problem;
    if (journal_.Add(row, &problem)) return true;
    if (!notices_.contains(problem)) notices_ << problem;
    return false;
}

bool HostStore::SendHeld() {
    while (!held_.isEmpty()) {
        if (away_ && !Connect()) return false;
        // A reference into held_: the entry is removed only after its transaction succeeded, so a
        // failure keeps it at the front and the order unchanged.
        HeldTraining& kept = held_.first();
        if (!Transaction([&](QSqlQuery& q) {
                return SendTraining(q, kept.personId, kept.name, kept.record);
            }))
            return false;
        held_.removeFirst();
    }
    return true;
}

void HostStore::Send() {
    if (sendElsewhere_) {
        sendElsewhere_();
        return;
    }
    Flush();
}

bool HostStore::Flush() {
    // AddTraining looks here for its own key right after Flush, so ids from an earlier run must
    // not remain.
    sentIds_.clear();
    if (!available_) return false;
    if (!SendHeld()) return false;
    if (!IsServer() || !journal_.IsOpen()) return true;
    // With nothing waiting there is no attempt to connect, and the result is still true.
    if (journal_.Count(binding_, StoreJournal::State::Waiting) == 0) return true;
    if (away_ && !Connect()) return false;
    const JournalSending::Report report =
        JournalSending(db_, journal_, errors_, binding_).SendWaiting();
    // Taken over even when sending stopped midway, since rows before the stop may have been sent
    // or refused.
    AddSendingReport(report.changedElsewhere, report.refusals);
    sentIds_ = report.trainingIds;
    if (report.stopped) GoAway(report.error);
    return !report.stopped;
}

void HostStore::AddSendingReport(const QStringList& changedElsewhere, const QStringList& refusals) {
    for (const QString& name : changedElsewhere)
        if (!changedElsewhere_.contains(name)) changedElsewhere_ << name;
    // Only the first line of a refusal is shown: "a\nb" gives "a".
    for (const QString& refusal : refusals)
        notices_ << QStringLiteral("Serwer odrzucił zapis: %1")
                        .arg(refusal.section(QLatin1Char('\n'), 0, 0));
}

// Rows set aside are not counted here; SetAside counts them.
int HostStore::Pending() {
    return static_cast<int>(held_.size()) +
           (IsServer() ? journal_.Count(binding_, StoreJournal::State::Waiting) : 0);
}

int HostStore::SetAside() {
    return IsServer() ? journal_.Count(binding_, StoreJournal::State::SetAside) : 0;
}

QString HostStore::PendingNote() {
    QStringList said;
    if (IsServer()) {
        const int waiting = journal_.Count(binding_, StoreJournal::State::Waiting);
        if (waiting > 0)
            said << QStringLiteral("Zapisy czekające na serwer: %1 — zapisano lokalnie, wyśle się "
                                   "później.")
                        .arg(waiting);
        else if (away_)
            said << QStringLiteral("Nowe wyniki będą zapisywane lokalnie i wysłane później.");
        // One sentence covers all refused rows, with the reason of the last one.
        if (const QList<StoreJournal::Row> refused =
                journal_.Rows(binding_, StoreJournal::State::SetAside);
            !refused.isEmpty())
            said << QStringLiteral("%1 %2 przez serwer: %3 (tivorn-host --journal je pokazuje).")
                        .arg(refused.size())
                        .arg(PolishForm(refused.size(), QStringLiteral("zapis odrzucony"),
                                        QStringLiteral("zapisy odrzucone"),
                                        QStringLiteral("zapisów odrzuconych")))
                        .arg(refused.last().reason.section(QLatin1Char('\n'), 0, 0));
        for (const auto& [store, count] : journal_.WaitingElsewhere(binding_))
            said << QStringLiteral("%1 %2 na inną bazę danych: %3.")
                        .arg(count)
                        .arg(PolishForm(count, QStringLiteral("zapis czeka"),
                                        QStringLiteral("zapisy czekają"),
                                        QStringLiteral("zapisów czeka")))
                        .arg(store);
    }
    // Outside the server branch, because a file that cannot be written leaves trainings held too.
    if (!held_.isEmpty())
        said << QStringLiteral("Treningi NIEZAPISANE: %1 (zostaną zapisane, gdy baza danych "
                               "przyjmie zapis; zamknięcie programu przed tym je utraci).")
                    .arg(held_.size());
    return said.join(QLatin1Char(' '));
}

QStringList HostStore::TakeNotices() {
    QStringList notices;
    // The swap empties the member, so a notice is handed out once.
    notices.swap(notices_);
    return notices;
}

QStringList HostStore::TakeChangedElsewhere() {
    QStringList names;
    names.swap(changedElsewhere_);
    return names;
}
