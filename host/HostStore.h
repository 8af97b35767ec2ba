#pragma once

#include "host/TrainingRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

/// A person who trains with the host.
struct Person {
    qint64 id = 0;
    QString name;
    QString note;
};

/// The host's database: the people, each person's settings text and every
/// training record received. One SQLite file; each write is one transaction,
/// so a write that fails or is cut off leaves what was stored before intact.
///
/// A file that cannot be used (locked by another program, read-only, damaged,
/// or written by a newer host) is never changed: the store stays unavailable,
/// Problem() says why, and every write returns false.
class HostStore {
public:
    /// The version of the schema this host writes.
    static constexpr int kSchemaVersion = 2;

    HostStore();
    ~HostStore();
    HostStore(const HostStore&) = delete;
    HostStore& operator=(const HostStore&) = delete;

    /// The database file in the user's data folder.
    static QString DefaultPath();

    /// Opens (creating it and its folder when missing) and brings the schema up
    /// to date. Returns Available().
    bool Open(const QString& path);
    bool Available() const { return available_; }
    /// Why the store is unavailable (a sentence for the user), empty while available.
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

    /// Stores one training of the person; `record.id` gets the row id.
    bool AddTraining(qint64 personId, TrainingRecord& record);
    /// The person's trainings in the order received.
    QList<TrainingRecord> Trainings(qint64 personId);

    /// The therapist's note on one training (empty when none is written).
    QString TrainingNote(qint64 trainingId);
    bool SetTrainingNote(qint64 trainingId, const QString& note);
    /// The person's trainings that started from `from` to `to` (local days,
    /// inclusive; an invalid day leaves that end open), with their notes, in the
    /// order received.
    QList<TrainingRecord> TrainingsBetween(qint64 personId, const QDate& from, const QDate& to);

private:
    bool Fail(const QString& problem);
    bool Migrate(int from);
    /// Runs `work` in one transaction; on failure rolls back and returns false.
    template <typename Work> bool Write(Work work);

    QString connection_;
    QSqlDatabase db_;
    QString path_;
    QString problem_;
    bool available_ = false;
};
