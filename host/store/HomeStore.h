// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/PracticePlan.h"
#include "host/records/TrainingRecord.h"
#include "host/store/HostStore.h"
#include "host/store/StoreErrors.h"
#include "host/store/StoreJournal.h"
#include "host/store/StoreLocation.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

/// The patient's own view of the store: one person, their plan and their
/// trainings (without the therapist's notes), and new trainings of theirs.
/// It asks for nothing else, so a home role on a clinic's server (HomeAccess),
/// which may read nothing else, can use it; a SQLite file is opened the same
/// way. Trainings made while the server is away wait in the local journal and
/// are sent with the next write.
class HomeStore {
public:
    HomeStore();
    ~HomeStore();
    HomeStore(const HomeStore&) = delete;
    HomeStore& operator=(const HomeStore&) = delete;

    /// The journal where trainings wait while the server is away (before Open);
    /// beside it, the plan and the recent trainings read last, shown meanwhile.
    void SetJournalPath(const QString& path) { journalPath_ = path; }
    /// Opens the store at `where` (a file or a postgresql:// address) for the
    /// person named `name` (or of that identifier). False with Problem() when the store cannot be
    /// used or holds no such person for this login; true while the server is away once the person
    /// has been read here before (their plan and recent trainings as read last).
    bool Open(const QString& where, const QString& name);
    const QString& Problem() const { return problem_; }
    bool Away() const { return away_; }
    qint64 PersonId() const { return personId_; }
    /// The person's name as the store has it (they may be opened by identifier).
    const QString& Name() const { return shownName_; }

    /// The person's plan as read at Open (or at the last Refresh).
    const PracticePlan& Plan() const { return plan_; }
    /// Reads the plan and the trainings again.
    void Refresh();
    /// The person's trainings, oldest first, those waiting last.
    QList<TrainingRecord> Trainings();
    /// Stores one training of the person (kept for later while the server is away).
    StoreOutcome AddTraining(TrainingRecord& record);
    int Pending();
    /// The person's own material; none while the server is away.
    QList<MaterialItem> Material();

private:
    bool Connect();
    bool Flush();
    /// The person's rows of this store that wait in the journal.
    QList<StoreJournal::Row> Waiting();
    void Failed(const QSqlError& error);
    /// What was read last, kept for a start while the server is away.
    void KeepCopy() const;
    bool ReadCopy();
    QString CopyPath() const;

    QString connection_;
    QSqlDatabase db_;
    StoreLocation location_;
    StoreErrors errors_;
    QString journalPath_;
    StoreJournal journal_;
    QString problem_;
    bool away_ = false;
    qint64 personId_ = 0;
    QString name_; ///< as given: a name or an identifier
    QString shownName_;
    PracticePlan plan_;
    QList<TrainingRecord> trainings_;
};
