// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/DateRange.h"
#include "host/records/MaterialItem.h"
#include "host/records/Person.h"
#include "host/records/PracticePlan.h"
#include "host/records/TrainingOrder.h"
#include "host/records/TrainingRecord.h"
#include "host/store/PeopleOverview.h"
#include "host/store/StoreDialect.h"
#include "host/store/StoreErrors.h"
#include "host/store/StoreJournal.h"
#include "host/store/StoreLocation.h"
#include "host/store/StoreSchema.h"
#include "host/store/TrainingDaySum.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QSqlQuery;

/// What became of a training record given to the store.
enum class StoreOutcome {
    Stored,    ///< committed in the store
    Journaled, ///< committed in the local journal; sent to the server afterwards
    Held,      ///< committed nowhere: held by this process and tried again at the next write
    NotStored  ///< the store cannot be used at all
};

/// Whether a record of `outcome` is committed somewhere and outlives the host.
inline bool IsKept(StoreOutcome outcome) {
    return outcome == StoreOutcome::Stored || outcome == StoreOutcome::Journaled;
}

/// The host's database: the people, each person's settings text and every
/// training record received. A SQLite file, or a database on a PostgreSQL server
/// shared by a clinic's workstations; the same schema and migrations on both.
/// Each write is one transaction, so a write that fails or is cut off leaves
/// what was stored before intact, and a training is stored under a key made
/// where it was recorded, so a write tried again stores it once.
///
/// A file that cannot be used (locked by another program, damaged, or written
/// by a newer host) is never changed: the store stays unavailable, Problem()
/// says why, and every write returns false. A file that can be read but not
/// written (read-only, a full disk, a folder the user may not write) is opened
/// for reading: Problem() says why nothing is written, and a record given then
/// is held (not kept) and tried again at the next write.
///
/// For a server every training record, settings change and note goes to the
/// local journal (StoreJournal) first and is sent from there (Flush, or a
/// StoreSender on a thread of its own): a server that is away, refuses the
/// login or refuses one write loses nothing. The history shown meanwhile is the
/// one read last plus the journal. Settings and notes are written only when
/// they changed, and only over the version read.
class HostStore {
public:
    /// The version of the schema this host writes.
    static constexpr int kSchemaVersion = StoreSchema::kVersion;

    HostStore();
    ~HostStore();
    HostStore(const HostStore&) = delete;
    HostStore& operator=(const HostStore&) = delete;

    /// The database file in the user's data folder.
    static QString DefaultPath();
    /// Where a server store keeps its journal (before Open; default StoreJournal::DefaultPath).
    void SetJournalPath(const QString& path) { journalPath_ = path; }
    QString JournalPath() const;
    /// A password typed for the server (before Open): kept in this object only.
    void SetPassword(const QString& password);
    const QString& Password() const { return password_; }
    /// Whether the server wants a password that libpq did not find.
    bool NeedsPassword() const { return away_ && needsPassword_; }
    /// Whether the server refused the login.
    bool LoginRefused() const { return away_ && loginRefused_; }

    /// What Open checks of a SQLite file: everything; nothing more when
    /// CheckFile has just found it sound, up to date and writable; or, while
    /// CheckFile still runs on the file (IntegrityAhead, with the verdict that
    /// waits for it given to SetIntegrityVerdict), only that its schema is this
    /// host's: nothing is written until the verdict is in (see SettleIntegrity).
    enum class Checks { All, DoneAhead, IntegrityAhead };
    /// Opens a SQLite file (creating it and its folder when missing) or a
    /// postgresql:// address (see StoreLocation) and brings the schema up to
    /// date. Returns Available().
    bool Open(const QString& where, Checks checks = Checks::All);
    /// Opens the SQLite file `where` on a connection of its own as Open does, and
    /// closes it: true when Open would find it sound (the integrity check), its
    /// schema this host's and a write going through. A file that is missing,
    /// locked or not up to date gives false and is left as it was. Made for a
    /// thread other than the one that opens the store afterwards.
    static bool CheckFile(const QString& where);
    /// The verdict of the CheckFile running for an IntegrityAhead open (it may
    /// wait for it); set before Open.
    void SetIntegrityVerdict(std::function<bool()> verdict) { verdict_ = std::move(verdict); }
    /// Whether an IntegrityAhead open still waits for its verdict.
    bool IntegrityPending() const { return integrityPending_; }
    /// Takes the verdict an IntegrityAhead open waits for (waiting for it): a
    /// file it did not find sound is opened again with every check, which says
    /// why and keeps it from being written. Every write does this first.
    /// Returns Writable().
    bool SettleIntegrity();
    /// Whether the store can be read or take records (for a server: its last
    /// reading shown and the journal).
    bool Available() const { return available_; }
    /// Whether the last write (or the test at opening) went through.
    bool Writable() const { return available_ && writable_; }
    /// Whether this is a server store that cannot be reached or used now.
    bool Away() const { return away_; }
    bool IsServer() const { return location_.IsServer(); }
    /// Why the store cannot be used or written (a sentence for the user), empty
    /// while it can.
    const QString& Problem() const { return problem_; }
    /// The server's own words and the address, for the window's details.
    const QString& ProblemDetails() const { return details_; }
    /// The file or the address, as given.
    const QString& Path() const { return location_.text; }
    const StoreLocation& Location() const { return location_; }

    /// Everyone, sorted by name.
    QList<Person> People();
    /// The person whose identifier is `text`, else the one person of that name;
    /// none when two share the name (their identifiers tell them apart), and then
    /// `ambiguous` says so.
    std::optional<Person> FindPerson(const QString& text, bool* ambiguous = nullptr);
    /// The person chosen last, if any.
    std::optional<Person> LastPerson();

    /// Adds a person; a name that is empty (after trimming) or already taken is
    /// refused with a message in `error`. While a server is away the person is
    /// added there with their first record.
    std::optional<Person> AddPerson(const QString& name, const QString& note, QString* error);
    /// As above, with the identifier and the date of birth: an identifier someone
    /// has is refused too, and a name someone has only with another identifier.
    /// On a server a name stays one person's (its journal knows people by name).
    std::optional<Person> AddPerson(const Person& person, QString* error);
    /// Renames (and re-notes) a person under the same rules as AddPerson.
    bool UpdatePerson(qint64 id, const QString& name, const QString& note, QString* error);
    /// Changes the person of row `person.id`, every field, under the same rules.
    bool UpdatePerson(const Person& person, QString* error);
    /// Why `person` cannot be added, or kept by the person of row `self`; empty when it can.
    QString PersonProblem(const Person& person, qint64 self);
    /// Removes the person with their settings and every training of theirs.
    bool RemovePerson(qint64 id);
    /// Remembers `id` as the last person chosen.
    bool MarkChosen(qint64 id);

    /// The person's settings text (empty when none is kept).
    QString Settings(qint64 id);
    /// Keeps the person's settings when they differ from those read or written
    /// last; true when they are kept (stored, or journaled for a server).
    bool SetSettings(qint64 id, const QString& settings);

    /// The person's plan for practice between visits (no aim when none is set
    /// or the server is away).
    PracticePlan Plan(qint64 id);
    /// Keeps the person's plan (not while the server is away).
    bool SetPlan(qint64 id, const PracticePlan& plan);

    /// Everyone as the clinic's overview shows them (empty while a server is away).
    QList<OverviewRow> Overview(const QDate& today);

    /// Stores one training of the person; `record.key` gets its key (when it has
    /// none), and `record.id` the row id once stored.
    StoreOutcome AddTraining(qint64 personId, TrainingRecord& record);
    /// The person's trainings in the order received, those not yet sent last.
    QList<TrainingRecord> Trainings(qint64 personId);
    /// The keys of every training stored for the person.
    QStringList TrainingKeys(qint64 personId);
    /// Whether Trainings gives the person's history as the store holds it: false
    /// for a server that has not been read for them (away since the start), whose
    /// journal is then all that is shown.
    bool TrainingsRead(qint64 personId);
    /// Whether the person's training of `key`, journaled, is no longer waiting
    /// or set aside: the server has it.
    bool Delivered(qint64 personId, const QString& key);

    /// Writes what is held and sends what the journal keeps for this store, on
    /// this thread (for a server: connecting again first); true when nothing is
    /// left to send.
    bool Flush();
    /// How many changes wait: in the journal for this store, or held.
    int Pending();
    /// How many records are held by this process only (lost if it ends now).
    int Held() const { return static_cast<int>(held_.size()); }
    /// How many of this store's journal rows the server refused.
    int SetAside();
    /// What the window says of what waits (empty when nothing does).
    QString PendingNote();
    /// Things the user should know that happened while writing (a damaged
    /// journal moved aside, rows refused); each said once.
    QStringList TakeNotices();
    /// The people whose settings were changed elsewhere over a change here,
    /// each said once.
    QStringList TakeChangedElsewhere();

    /// The therapist's note on one training (empty when none is written).
    QString TrainingNote(qint64 trainingId);
    /// Keeps the note when it differs from the one stored.
    bool SetTrainingNote(qint64 trainingId, const QString& note);
    /// The person's trainings that started from `from` to `to` (local days,
    /// inclusive; an invalid day leaves that end open), with their notes, in the
    /// order received.
    QList<TrainingRecord> TrainingsBetween(qint64 personId, const QDate& from, const QDate& to);
    /// Calls `visit` with each of the person's trainings in `range`, the earliest
    /// start first, those not yet in the store among them; read one at a time, so
    /// that a history of any length is gone through in the memory of a record.
    /// False (after the trainings read) when the store could not be read.
    bool ForEachTraining(qint64 personId, const DateRange& range,
                         const std::function<void(const TrainingRecord&)>& visit);
    /// What the progress chart draws of the person's trainings in `range`, summed
    /// by day in the store (HostStoreHistory.cpp), its levels above `maxLevel`
    /// counted as none: a long history is not read into the host.
    /// Only the trainings the store holds: those not in it yet come from
    /// UnsentTrainings. False when it cannot be read.
    bool ChartDays(qint64 personId, const DateRange& range, int maxLevel, const DaySumVisit& visit);
    /// ChartDays as a call that may run on another thread, on a connection of
    /// its own made like the store's; empty when the store cannot give the sums
    /// alone now.
    DaySumReader ChartDaysElsewhere(qint64 personId, const DateRange& range, int maxLevel);

    /// A history of any length read page by page (HostStoreHistory.cpp): the
    /// trainings the store holds are counted and read in an order there; the few
    /// not in it yet (journaled or held) come from UnsentTrainings.
    /// Whether the person's history can be read so now (false while a server is
    /// away, or for a person not on it yet: Trainings gives what is known then).
    bool CanReadPages(qint64 personId);
    /// How many of the person's trainings in `range` the store holds; -1 when it
    /// cannot be read.
    int StoredTrainingCount(qint64 personId, const DateRange& range);
    /// Up to `limit` of those from `offset` on in `order` (ties by row id, the
    /// same way); false when they cannot be read.
    bool StoredTrainings(qint64 personId, const DateRange& range, const TrainingOrder& order,
                         int offset, int limit, QList<TrainingRecord>& page);
    /// How many of those come before `training` in `order`, ties by the order
    /// received: a training not in the store counts as received after all in it.
    /// -1 when they cannot be counted.
    int StoredBefore(qint64 personId, const DateRange& range, const TrainingOrder& order,
                     const TrainingRecord& training, bool inStore);
    /// The person's trainings in `range` that are not in the store yet, in the
    /// order received.
    QList<TrainingRecord> UnsentTrainings(qint64 personId, const DateRange& range);
    /// Whether the store holds the person's training of `key`.
    bool HoldsTraining(qint64 personId, const QString& key);

    /// The person's own material, in its order (HostStoreMaterial.cpp). Empty
    /// for a person without, and while a server cannot be read.
    /// The material items of `personId` through `q`, in their order; false on
    /// a failed query (its error in `q`).
    static bool ReadMaterial(QSqlQuery& q, qint64 personId, QList<MaterialItem>& items);
    QList<MaterialItem> Material(qint64 personId);
    /// Replaces the person's material with `items`, in one transaction; false
    /// when it could not be written (Problem() says why). Material is not
    /// journalled: a server that is away takes no edit.
    bool SetMaterial(qint64 personId, const QList<MaterialItem>& items);

    /// The journal of a server store (not open for a file).
    StoreJournal& Journal() { return journal_; }
    /// Sends through `sending` (another thread) instead of on this one; the
    /// store then only asks for it. Empty: on this thread again.
    void SendElsewhere(std::function<void()> ask) { sendElsewhere_ = std::move(ask); }
    /// Reads from the server on this thread only while `mayRead` says so (a
    /// call of the other thread under way could keep them waiting).
    void SetReadGuard(std::function<bool()> mayRead) { readGuard_ = std::move(mayRead); }
    /// What the other thread's sending found, said as Flush says it.
    void AddSendingReport(const QStringList& changedElsewhere, const QStringList& refusals);
    /// What the other thread found: the server answers (or not, and why).
    void SetServerState(bool answers, const QString& problem, const QString& details,
                        bool loginRefused);
    /// The connection options libpq gets for this store (timeouts and keepalives).
    static QString ConnectOptions(const StoreLocation& location);

private:
    struct HeldTraining {
        qint64 personId;
        QString name;
        TrainingRecord record;
    };
    struct KnownSettings {
        QString text;
        qint64 version = -1; ///< -1: not read
    };

    bool Fail(const QString& problem);
    bool Connect();
    bool OpenForWriting(QString* writeProblem);
    bool OpenForReading(const QString& writeProblem);
    /// The server cannot be reached: its last reading and the journal are shown.
    void GoAway(const QSqlError& error);
    /// A failed read: a server that went away is noted.
    void ReadFailed(const QSqlError& error);
    /// The day of a training's start in SQL, as DateTimeFromDays takes it.
    QString DayOfStart() const;
    /// " AND ..." that keeps a query to the trainings of `range` (empty for all),
    /// with the values it binds, in their order.
    QString RangeSql(const DateRange& range, QVariantList& values) const;
    /// The person's trainings in `range` not in the store yet: journaled or held.
    QList<TrainingRecord> KeptTrainings(qint64 personId, const DateRange& range);
    /// The person's row id in the store: a person added while the server was
    /// away is looked up (or added) by name. 0 when it cannot be found.
    qint64 StoredPersonId(QSqlQuery& q, qint64 id, const QString& name);
    QString NameOf(qint64 id);
    /// The row id of a person added while the server was away, once it is there.
    qint64 ServerId(qint64 id);
    /// Inserts `record` as a training of the person (`id`, `name`), within a transaction.
    bool SendTraining(QSqlQuery& q, qint64 id, const QString& name, TrainingRecord& record);
    /// Journals one change; false (with the journal's problem said) when it cannot.
    bool Journal(StoreJournal::Row& row);
    /// Sends the journal: on the other thread when there is one, else here.
    void Send();
    bool SendHeld();
    /// Runs `work` in one transaction, after what is held so far; on failure
    /// rolls back, says why and returns false.
    using Work = std::function<bool(QSqlQuery&)>;
    bool Write(const Work& work);
    bool Transaction(const Work& work);

    QString connection_;
    QSqlDatabase db_;
    StoreLocation location_;
    QString binding_;
    const StoreDialect* dialect_;
    StoreErrors errors_;
    QString journalPath_;
    StoreJournal journal_;
    QString password_;
    bool needsPassword_ = false;
    bool loginRefused_ = false;
    QString problem_;
    QString details_;
    bool available_ = false;
    bool writable_ = false;
    bool away_ = false;
    bool checkOnly_ = false; ///< CheckFile's store: waits for no lock, changes no schema
    /// Opened IntegrityAhead: schema current, the file's integrity not known yet.
    bool OpenAheadOfIntegrity();
    bool integrityPending_ = false;
    std::function<bool()> verdict_;
    QString where_; ///< as given to Open
    std::function<void()> sendElsewhere_;
    std::function<bool()> readGuard_;
    /// Whether this thread reads from the store now.
    bool MayRead() const { return !away_ && (!readGuard_ || readGuard_()); }
    QList<HeldTraining> held_;
    // The last reading, shown while a server is away.
    QList<Person> people_;
    QHash<qint64, QList<TrainingRecord>> history_;
    QHash<QString, KnownSettings> known_; ///< by the person's name
    qint64 lastChosen_ = 0;
    qint64 chosenLastRead_ = 0; ///< of a file: the person its last reading said was chosen last
    qint64 nextLocalId_ = -1;
    QHash<qint64, QString> localNames_; ///< people added while the server was away
    QStringList notices_;
    QStringList changedElsewhere_;
    QHash<QString, qint64> sentIds_; ///< the trainings the last Flush sent, by key
};
