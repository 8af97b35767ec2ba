#pragma once

#include "host/records/PracticePlan.h"
#include "host/records/TrainingRecord.h"
#include "host/store/PeopleOverview.h"
#include "host/store/StoreDialect.h"
#include "host/store/StoreErrors.h"
#include "host/store/StoreLocation.h"
#include "host/store/StoreOutbox.h"
#include "host/store/StoreSchema.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

/// A person who trains with the host.
struct Person {
    qint64 id = 0;
    QString name;
    QString note;
};

/// What became of a training record given to the store.
enum class StoreOutcome {
    Stored,   ///< in the store
    Kept,     ///< not written now: kept, and written before the next write
    NotStored ///< the store cannot be used at all
};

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
/// for reading: Problem() says why nothing is written.
///
/// A write that fails leaves the store readable and is tried again at the next
/// write; a training record that could not be written is kept (Pending()) and
/// written first then. For a server the records are kept in a local outbox file,
/// so a server that is away (or refuses the login) loses nothing: the history
/// shown meanwhile is the one read last plus the outbox.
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
    /// The outbox of a server store, beside the default database file.
    static QString DefaultOutboxPath();
    /// Where a server store keeps what it could not send (before Open).
    void SetOutboxPath(const QString& path) { outboxPath_ = path; }
    /// A password typed for the server (before Open): kept in this object only.
    void SetPassword(const QString& password) { password_ = password; }
    /// Whether the server wants a password that libpq did not find.
    bool NeedsPassword() const { return away_ && needsPassword_; }

    /// What Open checks of a SQLite file: everything, or nothing more when
    /// CheckFile has just found it sound, up to date and writable.
    enum class Checks { All, DoneAhead };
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
    /// Whether the store can be read (for a server: or its last reading shown).
    bool Available() const { return available_; }
    /// Whether the last write (or the test at opening) went through.
    bool Writable() const { return available_ && writable_; }
    /// Whether this is a server store that cannot be reached now.
    bool Away() const { return away_; }
    bool IsServer() const { return location_.IsServer(); }
    /// Why the store cannot be used or written (a sentence for the user), empty
    /// while it can.
    const QString& Problem() const { return problem_; }
    /// The file or the address, as given.
    const QString& Path() const { return location_.text; }

    /// Everyone, sorted by name.
    QList<Person> People();
    std::optional<Person> FindPerson(const QString& name);
    /// The person chosen last, if any.
    std::optional<Person> LastPerson();

    /// Adds a person; a name that is empty (after trimming) or already taken is
    /// refused with a message in `error`. While a server is away the person is
    /// added there with their first record.
    std::optional<Person> AddPerson(const QString& name, const QString& note, QString* error);
    /// Renames (and re-notes) a person under the same rules as AddPerson.
    bool UpdatePerson(qint64 id, const QString& name, const QString& note, QString* error);
    /// Removes the person with their settings and every training of theirs.
    bool RemovePerson(qint64 id);
    /// Remembers `id` as the last person chosen.
    bool MarkChosen(qint64 id);

    /// The person's settings text (empty when none is kept).
    QString Settings(qint64 id);
    /// Keeps the person's settings; while a server is away they are sent with
    /// the next write, unless the server has newer ones by then.
    bool SetSettings(qint64 id, const QString& settings);

    /// The person's plan for practice between visits (no aim when none is set
    /// or the server is away).
    PracticePlan Plan(qint64 id);
    /// Keeps the person's plan (not while the server is away).
    bool SetPlan(qint64 id, const PracticePlan& plan);

    /// Everyone as the clinic's overview shows them (empty while a server is away).
    QList<OverviewRow> Overview(const QDate& today);

    /// Stores one training of the person; `record.id` gets the row id and
    /// `record.key` its key (when it has none). A record that cannot be written
    /// now is kept for the next write.
    StoreOutcome AddTraining(qint64 personId, TrainingRecord& record);
    /// The person's trainings in the order received, those still kept last.
    QList<TrainingRecord> Trainings(qint64 personId);
    /// The keys of every training stored for the person.
    QStringList TrainingKeys(qint64 personId);

    /// Writes what is kept so far (for a server: connecting again first); true
    /// when nothing is left.
    bool Flush();
    /// How many training records wait to be written.
    int Pending() const { return outbox_.Count(); }
    /// What the window says of a record kept.
    QString PendingNote() const;
    /// Things the user should know that happened while writing (settings changed
    /// elsewhere that won over these); each said once.
    QStringList TakeNotices();

    /// The therapist's note on one training (empty when none is written).
    QString TrainingNote(qint64 trainingId);
    bool SetTrainingNote(qint64 trainingId, const QString& note);
    /// The person's trainings that started from `from` to `to` (local days,
    /// inclusive; an invalid day leaves that end open), with their notes, in the
    /// order received.
    QList<TrainingRecord> TrainingsBetween(qint64 personId, const QDate& from, const QDate& to);

private:
    bool Fail(const QString& problem);
    bool Connect();
    bool OpenForWriting(QString* writeProblem);
    bool OpenForReading(const QString& writeProblem);
    /// The server cannot be reached: its last reading and the outbox are shown.
    void GoAway(const QSqlError& error);
    /// A failed read: a server that went away is noted.
    void ReadFailed(const QSqlError& error);
    /// The person's row id in the store: a person added while the server was
    /// away is looked up (or added) by name. 0 when it cannot be found.
    qint64 StoredPersonId(QSqlQuery& q, qint64 id, const QString& name);
    /// The server's row id of the person named `name`, or 0.
    static qint64 IdByName(QSqlQuery& q, const QString& name);
    QString NameOf(qint64 id) const;
    /// The row id of a person added while the server was away, once it is there.
    qint64 ServerId(qint64 id);
    /// Inserts `record` as a training of the person (`id`, `name`), within a transaction.
    bool SendTraining(QSqlQuery& q, qint64 id, const QString& name, TrainingRecord& record);
    bool SendSettings(QSqlQuery& q, const StoreOutbox::SettingsEntry& entry);
    /// Runs `work` in one transaction, after what is kept so far; on failure
    /// rolls back, says why and returns false.
    template <typename Work> bool Write(Work work);
    template <typename Work> bool Transaction(Work work);

    QString connection_;
    QSqlDatabase db_;
    StoreLocation location_;
    const StoreDialect* dialect_;
    StoreErrors errors_;
    QString outboxPath_;
    QString password_;
    bool needsPassword_ = false;
    QString problem_;
    bool available_ = false;
    bool writable_ = false;
    bool away_ = false;
    bool checkOnly_ = false; ///< CheckFile's store: waits for no lock, changes no schema
    StoreOutbox outbox_;
    // The last reading, shown while a server is away.
    QList<Person> people_;
    QHash<qint64, QList<TrainingRecord>> history_;
    QHash<qint64, QString> settings_;
    qint64 lastChosen_ = 0;
    qint64 nextLocalId_ = -1;
    QHash<qint64, QString> localNames_; ///< people added while the server was away
    QStringList notices_;
};
