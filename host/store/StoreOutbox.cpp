/*
 * Keeps training records and people's settings waiting in two in-memory lists, and copies both to
 * a SQLite file once one is open. The lists are what callers read; the file is read back only in
 * OpenFile, which puts its rows ahead of what memory already holds. A method that changes a list
 * then calls Rewrite, which does nothing while no file is open. Pointers returned by First,
 * FirstSettings and SettingsFor lead into these lists, so they must not be used after a change.
 */
#include "host/store/StoreOutbox.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Qt keeps connection names for the whole process, and adding a name already in use replaces the
// older connection, so two outboxes must not share one.
QAtomicInt outboxCounter;

// The names here must match those in FromJson: one missing on either side comes back as 0, false
// or empty without an error.
QByteArray ToJson(const TrainingRecord& r) {
    const QJsonObject o{
        {QStringLiteral("key"), r.key},
        {QStringLiteral("received"), r.received.toString(Qt::ISODateWithMs)},
        {QStringLiteral("startTime"), r.startTime},
        {QStringLiteral("workTime"), r.workTime},
        {QStringLiteral("pauseTime"), r.pauseTime},
        {QStringLiteral("hostParam1"), r.hostParam1},
        {QStringLiteral("hostParam2"), r.hostParam2},
        {QStringLiteral("levelStart"), r.levelStart},
        {QStringLiteral("levelStop"), r.levelStop},
        {QStringLiteral("correct"), r.correct},
        {QStringLiteral("incorrect"), r.incorrect},
        {QStringLiteral("total"), r.total},
        {QStringLiteral("timeExp"), r.timeExp},
        {QStringLiteral("pauses"), r.pauses},
        {QStringLiteral("soundRepeats"), r.soundRepeats},
        {QStringLiteral("corrections"), r.corrections},
        {QStringLiteral("score"), r.score},
        {QStringLiteral("minTime"), r.minTime},
        {QStringLiteral("maxTime"), r.maxTime},
        {QStringLiteral("avgTime"), r.avgTime},
        {QStringLiteral("script"), r.script},
        {QStringLiteral("props"), r.props},
        {QStringLiteral("percent"), r.percent},
        {QStringLiteral("usrBreak"), r.usrBreak},
        {QStringLiteral("workstation"), r.workstation},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Text that is not a JSON object gives an empty object, and so a record of zeros and empty strings
// rather than a failure.
TrainingRecord FromJson(const QByteArray& json) {
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    auto n = [&](const char* name) { return o.value(QLatin1String(name)).toDouble(); };
    auto i = [&](const char* name) { return o.value(QLatin1String(name)).toInt(); };
    auto t = [&](const char* name) { return o.value(QLatin1String(name)).toString(); };
    TrainingRecord r;
    r.key = t("key");
    r.received = QDateTime::fromString(t("received"), Qt::ISODateWithMs);
    r.startTime = n("startTime");
    r.workTime = n("workTime");
    r.pauseTime = n("pauseTime");
    r.hostParam1 = i("hostParam1");
    r.hostParam2 = i("hostParam2");
    r.levelStart = i("levelStart");
    r.levelStop = i("levelStop");
    r.correct = i("correct");
    r.incorrect = i("incorrect");
    r.total = i("total");
    r.timeExp = i("timeExp");
    r.pauses = i("pauses");
    r.soundRepeats = i("soundRepeats");
    r.corrections = i("corrections");
    r.score = n("score");
    r.minTime = n("minTime");
    r.maxTime = n("maxTime");
    r.avgTime = n("avgTime");
    r.script = t("script");
    r.props = t("props");
    r.percent = n("percent");
    r.usrBreak = o.value(QLatin1String("usrBreak")).toBool();
    r.workstation = t("workstation");
    return r;
}

} // namespace

StoreOutbox::StoreOutbox()
    : connection_(
          QStringLiteral("tivorn-host-outbox-%1").arg(outboxCounter.fetchAndAddRelaxed(1))) {}

StoreOutbox::~StoreOutbox() {
    if (db_.isValid()) db_.close();
    // Our own handle has to go before removeDatabase, or Qt warns that the connection is still in
    // use.
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
}

bool StoreOutbox::OpenFile(const QString& path, QString* problem) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *problem =
            QStringLiteral("Nie można utworzyć folderu %1.").arg(QFileInfo(path).absolutePath());
        return false;
    }
    // A second call, also after a failed one, uses the connection already added.
    if (!db_.isValid()) db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(path);
    // In milliseconds: how long a statement waits for a lock another connection holds.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    QSqlQuery q(db_);
    // The chain stops at the first failure, so q holds that statement's error; if opening itself
    // failed, the message comes from db_. The SELECT stands last because q's rows are read just
    // below.
    if (!db_.open() ||
        !q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS kept_training (seq INTEGER PRIMARY KEY, "
                               "person TEXT NOT NULL, record TEXT NOT NULL)")) ||
        !q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS kept_settings (seq INTEGER PRIMARY KEY, "
                               "person TEXT NOT NULL UNIQUE, settings TEXT NOT NULL, "
                               "changed TEXT NOT NULL)")) ||
        !q.exec(QStringLiteral("SELECT person, record FROM kept_training ORDER BY seq"))) {
        *problem =
            QStringLiteral("Nie można zapisywać w pliku %1: %2.")
                .arg(path, (q.lastError().isValid() ? q.lastError() : db_.lastError()).text());
        // Closed again, so that HasFile() is false and later rewrites are skipped; the lists are
        // untouched.
        db_.close();
        return false;
    }
    // The file has no column for the id, so these entries get 0 and Matches finds them by name.
    QList<Entry> fromFile;
    while (q.next())
        fromFile.append({0, q.value(0).toString(), FromJson(q.value(1).toByteArray())});
    QList<SettingsEntry> settingsFromFile;
    if (q.exec(QStringLiteral("SELECT person, settings, changed FROM kept_settings ORDER BY seq")))
        while (q.next())
            settingsFromFile.append(
                {0, q.value(0).toString(), q.value(1).toString(),
                 QDateTime::fromString(q.value(2).toString(), Qt::ISODateWithMs)});
    // Rows of the file are older: A, B in the file and C in memory become A, B, C.
    entries_ = fromFile + entries_;
    for (const SettingsEntry& s : settings_)
        settingsFromFile.append(s);
    settings_ = settingsFromFile;
    // Puts what was kept before the file was opened into it as well.
    Rewrite();
    return true;
}

// The file always holds exactly what is kept; it is small, and one transaction
// writes it whole.
void StoreOutbox::Rewrite() {
    if (!db_.isOpen()) return;
    QSqlQuery q(db_);
    // Takes the write lock before anything is deleted. If it can't be had, the file stays as it
    // was and the next rewrite that succeeds brings it up to date.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return;
    // In an emptied table SQLite numbers seq from 1 again, so three entries get 1, 2, 3 in list
    // order, and ORDER BY seq restores that order.
    bool ok = q.exec(QStringLiteral("DELETE FROM kept_training")) &&
              q.exec(QStringLiteral("DELETE FROM kept_settings"));
    for (const Entry& e : entries_) {
        if (!ok) break;
        q.prepare(QStringLiteral("INSERT INTO kept_training (person, record) VALUES (?, ?)"));
        q.addBindValue(e.personName);
        // Bound as a string to be stored as text; a QByteArray would go in as a blob.
        q.addBindValue(QString::fromUtf8(ToJson(e.record)));
        ok = q.exec();
    }
    for (const SettingsEntry& s : settings_) {
        if (!ok) break;
        q.prepare(QStringLiteral(
            "INSERT INTO kept_settings (person, settings, changed) VALUES (?, ?, ?)"));
        q.addBindValue(s.personName);
        q.addBindValue(s.settings);
        q.addBindValue(s.changed.toString(Qt::ISODateWithMs));
        ok = q.exec();
    }
    // The rollback undoes the deletes too, so a failed insert or commit leaves the former rows in
    // the file.
    if (!ok || !q.exec(QStringLiteral("COMMIT"))) QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
}

// Either the id or the name is enough. Person 7 "Anna" matches an entry with id 0 and "Anna", and
// one with id 7 under another name. An id of 0 or an empty name never matches by itself.
bool StoreOutbox::Matches(qint64 id, const QString& name, qint64 personId,
                          const QString& personName) {
    return (personId != 0 && personId == id) || (!personName.isEmpty() && personName == name);
}

void StoreOutbox::Keep(const Entry& entry) {
    entries_.append(entry);
    Rewrite();
}

void StoreOutbox::DropFirst() {
    if (entries_.isEmpty()) return;
    entries_.removeFirst();
    Rewrite();
}

void StoreOutbox::KeepSettings(const SettingsEntry& entry) {
    // Older settings go first: person is UNIQUE in kept_settings, so a second row of the same name
    // would fail the whole rewrite. The new entry joins the end, so A, B becomes B, A when A
    // changes.
    settings_.removeIf([&](const SettingsEntry& s) {
        return Matches(entry.personId, entry.personName, s.personId, s.personName);
    });
    settings_.append(entry);
    Rewrite();
}

void StoreOutbox::DropFirstSettings() {
    if (settings_.isEmpty()) return;
    settings_.removeFirst();
    Rewrite();
}

const StoreOutbox::SettingsEntry* StoreOutbox::SettingsFor(qint64 personId,
                                                           const QString& name) const {
    for (const SettingsEntry& s : settings_)
        if (Matches(personId, name, s.personId, s.personName)) return &s;
    return nullptr;
}

void StoreOutbox::DropPerson(qint64 personId, const QString& name) {
    entries_.removeIf(
        [&](const Entry& e) { return Matches(personId, name, e.personId, e.personName); });
    settings_.removeIf(
        [&](const SettingsEntry& s) { return Matches(personId, name, s.personId, s.personName); });
    Rewrite();
}

// Returns copies, oldest first, which stay valid when the outbox changes; empty when nothing
// matches.
QList<TrainingRecord> StoreOutbox::ForPerson(qint64 personId, const QString& name) const {
    QList<TrainingRecord> list;
    for (const Entry& e : entries_)
        if (Matches(personId, name, e.personId, e.personName)) list.append(e.record);
    return list;
}

// Each name comes once: first those with records, then those with settings alone.
QStringList StoreOutbox::PersonNames() const {
    QStringList names;
    for (const Entry& e : entries_)
        if (!names.contains(e.personName)) names << e.personName;
    for (const SettingsEntry& s : settings_)
        if (!names.contains(s.personName)) names << s.personName;
    return names;
}
