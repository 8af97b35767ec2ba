// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/HomeStore.h"

#include "host/store/PlanRow.h"
#include "host/store/StoreSchema.h"
#include "host/store/TrainingJson.h"
#include "host/store/TrainingRow.h"

#include <QAtomicInt>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

// Numbers the connections, since Qt replaces an existing connection when a second one is added
// under its name.
QAtomicInt homeCounter;
constexpr int kConnectTimeoutS = 3;

} // namespace

HomeStore::HomeStore()
    : connection_(QStringLiteral("tivorn-home-store-%1").arg(homeCounter.fetchAndAddRelaxed(1))) {}

HomeStore::~HomeStore() {
    if (db_.isValid()) db_.close();
    // The member handle must be let go before removeDatabase, which expects no open handle on the
    // connection.
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
}

bool HomeStore::Open(const QString& where, const QString& name) {
    // Cleared first because Connect counts as successful only when problem_ is still empty at its
    // end.
    problem_.clear();
    name_ = name.trimmed();
    shownName_ = name_;
    if (!StoreLocation::Parse(where, location_, problem_)) return false;
    const StoreDialect& dialect = StoreDialect::For(location_.engine);
    errors_ = StoreErrors(location_, dialect);
    if (!location_.IsServer()) {
        // A file is brought up to date as the therapist's host would.
        HostStore file;
        // Prepares the schema that Connect's version check then relies on; this store closes at
        // the end of the block, before the connection below is made.
        if (!file.Open(where)) {
            problem_ = file.Problem();
            return false;
        }
    } else if (!journal_.IsOpen() && !journalPath_.isEmpty() &&
               !journal_.Open(journalPath_, &problem_)) {
        // A journal that was asked for but cannot be opened stops the opening. With no path set,
        // the server is used without one and AddTraining can hold nothing back.
        return false;
    }
    db_ = QSqlDatabase::addDatabase(QString::fromLatin1(dialect.Driver()), connection_);
    if (location_.IsServer()) {
        db_.setHostName(location_.host);
        db_.setPort(location_.port);
        db_.setDatabaseName(location_.database);
        db_.setUserName(location_.user);
        QString options =
            QStringLiteral("connect_timeout=%1;application_name=tivorn-host").arg(kConnectTimeoutS);
        if (!location_.sslMode.isEmpty())
            options += QStringLiteral(";sslmode=") + location_.sslMode;
        db_.setConnectOptions(options);
    } else {
        db_.setDatabaseName(location_.path);
    }
    // Only an absent server falls back to the copy; a wrong version, an unknown person or a file's
    // error returns false. After the fallback away_ and problem_ stay set although Open returns
    // true.
    if (!Connect()) return away_ && ReadCopy();
    // The result is ignored: the plan and trainings are already read, and rows that could not be
    // sent stay in the journal.
    Flush();
    return true;
}

QString HomeStore::CopyPath() const {
    return journalPath_.isEmpty() ? QString() : journalPath_ + QStringLiteral(".last.ini");
}

// Only a server can be away, so a file store keeps no copy.
void HomeStore::KeepCopy() const {
    if (!location_.IsServer() || CopyPath().isEmpty()) return;
    QSettings copy(CopyPath(), QSettings::IniFormat);
    // Hex keeps any name usable as one group: "Ala" becomes 416c61, while a slash in a raw name
    // would split it into nested groups. The name as given is used, because it is all ReadCopy
    // knows before the server answers.
    copy.beginGroup(QString::fromLatin1(name_.toUtf8().toHex()));
    copy.setValue(QStringLiteral("id"), personId_);
    copy.setValue(QStringLiteral("name"), shownName_);
    copy.setValue(QStringLiteral("aim"), plan_.weeklyAim);
    copy.setValue(QStringLiteral("unit"), PracticePlan::UnitName(plan_.unit));
    copy.setValue(QStringLiteral("ends"), plan_.ends);
    copy.setValue(QStringLiteral("settings"), plan_.settings);
    copy.setValue(QStringLiteral("pin"), plan_.pin);
    // The last five weeks, enough for the week shown.
    const double from = DaysFromDateTime(QDateTime::currentDateTime()) - 35;
    QVariantList recent;
    for (const TrainingRecord& t : trainings_)
        if (t.startTime >= from)
            recent << QVariantList{t.key, t.startTime, t.workTime, t.correct, t.total};
    copy.setValue(QStringLiteral("recent"), recent);
}

// The id key marks a copy as present. Restoring personId_ also matters later: AddTraining does not
// try the server without it.
bool HomeStore::ReadCopy() {
    if (CopyPath().isEmpty()) return false;
    QSettings copy(CopyPath(), QSettings::IniFormat);
    copy.beginGroup(QString::fromLatin1(name_.toUtf8().toHex()));
    if (!copy.contains(QStringLiteral("id"))) return false;
    personId_ = copy.value(QStringLiteral("id")).toLongLong();
    shownName_ = copy.value(QStringLiteral("name"), name_).toString();
    plan_.weeklyAim = copy.value(QStringLiteral("aim")).toInt();
    plan_.unit = PracticePlan::UnitFromName(copy.value(QStringLiteral("unit")).toString());
    plan_.ends = copy.value(QStringLiteral("ends")).toDate();
    plan_.settings = copy.value(QStringLiteral("settings")).toString();
    plan_.pin = copy.value(QStringLiteral("pin")).toString();
    trainings_.clear();
    for (const QVariant& v : copy.value(QStringLiteral("recent")).toList()) {
        const QVariantList f = v.toList();
        // Must match the five values KeepCopy writes, in the same order; the other fields of such
        // a record keep their defaults.
        if (f.size() != 5) continue;
        TrainingRecord t;
        t.key = f[0].toString();
        t.startTime = f[1].toDouble();
        t.workTime = f[2].toDouble();
        t.correct = f[3].toInt();
        t.total = f[4].toInt();
        trainings_ << t;
    }
    return true;
}

bool HomeStore::Connect() {
    db_.close();
    away_ = false;
    if (!db_.open()) {
        Failed(db_.lastError());
        return false;
    }
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("SELECT version FROM schema_version")) || !q.next()) {
        Failed(q.lastError());
        return false;
    }
    // Older and newer schemas are both refused, since nothing here migrates a server.
    if (q.value(0).toInt() != StoreSchema::kVersion) {
        problem_ = QStringLiteral("Baza danych %1 jest w innej wersji niż ten program (%2, "
                                  "program: %3): uruchom najpierw program terapeuty.")
                       .arg(location_.text)
                       .arg(q.value(0).toInt())
                       .arg(StoreSchema::kVersion);
        return false;
    }
    // By name or the clinic's identifier. On a server the login sees its own
    // person only: any other finds no one.
    q.prepare(QStringLiteral("SELECT id, name FROM person WHERE name = ? OR "
                             "(identifier <> '' AND identifier = ?)"));
    // Bound twice, once for each placeholder: the same text is tried as name and as identifier.
    q.addBindValue(name_);
    q.addBindValue(name_);
    if (!q.exec()) {
        Failed(q.lastError());
        return false;
    }
    if (!q.next()) {
        problem_ =
            QStringLiteral("W bazie danych %1 nie ma osoby „%2”.").arg(location_.text, name_);
        return false;
    }
    // Taken before the next call of q.next(), which moves off this row.
    personId_ = q.value(0).toLongLong();
    shownName_ = q.value(1).toString();
    // A second row means two people share the name, or one's name is another's identifier;
    // guessing could store trainings under the wrong person.
    if (q.next()) {
        problem_ = QStringLiteral("Osób „%1” jest kilka: podaj identyfikator.").arg(name_);
        return false;
    }
    Refresh();
    return problem_.isEmpty();
}

// Sets away_ but does not clear it; Connect does that at its start. For a file away_ stays false,
// which keeps its failures out of the journal.
void HomeStore::Failed(const QSqlError& error) {
    if (location_.IsServer() && errors_.IsServerAway(error)) {
        away_ = true;
        problem_ = errors_.ServerProblem(error);
    } else {
        problem_ = location_.IsServer() ? errors_.ServerProblem(error) : errors_.FileProblem(error);
    }
}

void HomeStore::Refresh() {
    if (personId_ <= 0 || !db_.isOpen()) return;
    QSqlQuery q(db_);
    if (!PlanRow::Read(q, personId_, plan_)) return Failed(q.lastError());
    q.setForwardOnly(true);
    // The note column is left out because a home role has no grant on it, and naming it would make
    // the server refuse the whole query. The id settles the order of records received at the same
    // moment.
    q.prepare(QStringLiteral("SELECT %1 FROM training WHERE person_id = ? ORDER BY received, id")
                  .arg(TrainingRow::ColumnsWithoutNote()));
    q.addBindValue(personId_);
    if (!q.exec()) return Failed(q.lastError());
    QList<TrainingRecord> read;
    while (q.next())
        read.append(TrainingRow::Read(q));
    // Replaced only after the query succeeded, so a refused read leaves the earlier list in place.
    trainings_ = read;
    KeepCopy();
}

QList<MaterialItem> HomeStore::Material() {
    QList<MaterialItem> items;
    if (personId_ <= 0 || !db_.isOpen()) return items;
    QSqlQuery q(db_);
    if (!HostStore::ReadMaterial(q, personId_, items)) {
        Failed(q.lastError());
        // Drops what was read before the failure, so callers get all the material or none.
        items.clear();
    }
    return items;
}

QList<StoreJournal::Row> HomeStore::Waiting() {
    if (!journal_.IsOpen()) return {};
    // Filters by the same binding and given name that AddTraining puts into a row; if the two
    // differed, waiting trainings would not be found again.
    return journal_.Rows(location_.Binding(), StoreJournal::State::Waiting, name_);
}

QList<TrainingRecord> HomeStore::Trainings() {
    QList<TrainingRecord> all = trainings_;
    for (const StoreJournal::Row& row : Waiting())
        if (row.kind == StoreJournal::Kind::Training) all << row.Training();
    return all;
}

int HomeStore::Pending() {
    return static_cast<int>(Waiting().size());
}

// Stops at the first failure: with three rows waiting and the second refused, the first is marked
// sent and the other two stay for a later try.
bool HomeStore::Flush() {
    for (const StoreJournal::Row& row : Waiting()) {
        if (row.kind != StoreJournal::Kind::Training) continue;
        TrainingRecord record = row.Training();
        record.note.clear(); // the patient's side writes no notes
        QSqlQuery q(db_);
        if (!TrainingRow::Insert(q, personId_, record)) {
            Failed(q.lastError());
            return false;
        }
        // Marked only after the insert. If the program ends in between, the row is sent again and
        // its key makes that a no-op.
        journal_.MarkSent(row.uuid);
        // Once marked, the row is no longer among those waiting, so Trainings would lose it
        // without this.
        trainings_.append(record);
    }
    return true;
}

StoreOutcome HomeStore::AddTraining(TrainingRecord& record) {
    // The key is fixed before any write, so a training that reached the server although the reply
    // was lost goes into the journal under the same key and is not stored twice.
    if (record.key.isEmpty()) record.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Evaluated left to right: a new connection is tried only while away, and older waiting
    // trainings go before this one.
    if (personId_ > 0 && (!away_ || Connect()) && Flush()) {
        QSqlQuery q(db_);
        if (TrainingRow::Insert(q, personId_, record)) {
            trainings_.append(record);
            KeepCopy();
            return StoreOutcome::Stored;
        }
        Failed(q.lastError());
    }
    // The journal takes only what an absent server could not; a value the server refused would be
    // refused again, so it is reported as not stored.
    if (!location_.IsServer() || !away_ || !journal_.IsOpen()) return StoreOutcome::NotStored;
    StoreJournal::Row row;
    row.uuid = record.key;
    row.store = location_.Binding();
    row.kind = StoreJournal::Kind::Training;
    row.person = name_;
    row.body = QString::fromUtf8(TrainingJson::Write(record));
    QString problem;
    // A separate text keeps the server's problem in problem_ when the journal accepts the row.
    if (!journal_.Add(row, &problem)) {
        problem_ = problem;
        return StoreOutcome::NotStored;
    }
    return StoreOutcome::Journaled;
}
