#pragma once

#include "host/StoreOutbox.h"
#include "host/TrainingRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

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
/// training record received. One SQLite file; each write is one transaction,
/// so a write that fails or is cut off leaves what was stored before intact.
///
/// A file that cannot be used (locked by another program, damaged, or written
/// by a newer host) is never changed: the store stays unavailable, Problem()
/// says why, and every write returns false. A file that can be read but not
/// written (read-only, a full disk, a folder the user may not write) is opened
/// for reading: Problem() says why nothing is written.
///
/// A write that fails leaves the store readable and is tried again at the next
/// write; a training record that could not be written is kept (Pending()) and
/// written first then.
class HostStore {
public:
    /// The version of the schema this host writes.
    static constexpr int kSchemaVersion = 1;

    HostStore();
    ~HostStore();
    HostStore(const HostStore&) = delete;
    HostStore& operator=(const HostStore&) = delete;

    /// The database file in the user's data folder.
    static QString DefaultPath();

    /// Opens (creating it and its folder when missing) and brings the schema up
    /// to date. Returns Available().
    bool Open(const QString& path);
    /// Whether the store can be read.
    bool Available() const { return available_; }
    /// Whether the last write (or the test at opening) went through.
    bool Writable() const { return available_ && writable_; }
    /// Why the store cannot be used or written (a sentence for the user), empty
    /// while it can.
    const QString& Problem() const { return problem_; }
    const QString& Path() const { return path_; }

    /// Everyone, sorted by name.
    QList<Person> People();
    std::optional<Person> FindPerson(const QString& name);
    /// The person chosen last, if any.
    std::optional<Person> LastPerson();

    /// Adds a person; a name that is empty (after trimming) or already taken is
    /// refused with a message in `error`.
    std::optional<Person> AddPerson(const QString& name, const QString& note, QString* error);
    /// Renames (and re-notes) a person under the same rules as AddPerson.
    bool UpdatePerson(qint64 id, const QString& name, const QString& note, QString* error);
    /// Removes the person with their settings and every training of theirs.
    bool RemovePerson(qint64 id);
    /// Remembers `id` as the last person chosen.
    bool MarkChosen(qint64 id);

    /// The person's settings text (empty when none is kept).
    QString Settings(qint64 id);
    bool SetSettings(qint64 id, const QString& settings);

    /// Stores one training of the person; `record.id` gets the row id. A record
    /// that cannot be written now is kept for the next write.
    StoreOutcome AddTraining(qint64 personId, TrainingRecord& record);
    /// The person's trainings in the order received, those still kept last.
    QList<TrainingRecord> Trainings(qint64 personId);

    /// Writes the records kept so far; true when none is left.
    bool Flush();
    /// How many training records wait to be written.
    int Pending() const { return outbox_.Count(); }

private:
    /// The schema version found, or why the file is not used.
    struct VersionCheck {
        int version = -1; ///< -1 when not read
        QString refusal;  ///< the file is not one this host may use
        QSqlError error;  ///< reading failed
    };

    bool Fail(const QString& problem);
    bool OpenForWriting(QString* writeProblem);
    bool OpenForReading(const QString& writeProblem);
    VersionCheck CheckAndReadVersion(QSqlQuery& q);
    bool Migrate(int from, QSqlError* error);
    /// What a failed write means for the user.
    QString WriteProblem(const QSqlError& error) const;
    /// What a failure while opening says about the file.
    QString FileProblem(const QSqlError& error) const;
    bool InsertTraining(QSqlQuery& q, qint64 personId, TrainingRecord& record);
    /// Runs `work` in one transaction, after the records kept so far; on failure
    /// rolls back, says why and returns false.
    template <typename Work> bool Write(Work work);
    template <typename Work> bool Transaction(Work work);

    QString connection_;
    QSqlDatabase db_;
    QString path_;
    QString problem_;
    bool available_ = false;
    bool writable_ = false;
    StoreOutbox outbox_;
};
