#pragma once

#include "host/records/TrainingRecord.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

/// What reached the host but not yet its store, oldest first: training records
/// and people's settings. They are written before any later write, and counted
/// when the host closes.
///
/// In memory only, or also in a SQLite file of its own (OpenFile) for a store on
/// a server, so that nothing is lost when the host closes while the server is away.
class StoreOutbox {
public:
    struct Entry {
        qint64 personId = 0; ///< 0 when read back from the file: the name counts then
        QString personName;
        TrainingRecord record;
    };
    struct SettingsEntry {
        qint64 personId = 0;
        QString personName;
        QString settings;
        QDateTime changed; ///< when the settings were changed, in UTC
    };

    StoreOutbox();
    ~StoreOutbox();
    StoreOutbox(const StoreOutbox&) = delete;
    StoreOutbox& operator=(const StoreOutbox&) = delete;

    /// Keeps everything in the file at `path` too (made when missing), with what
    /// the file already holds. False with `problem` set when the file cannot be
    /// used: entries are then kept in memory only.
    bool OpenFile(const QString& path, QString* problem);
    bool HasFile() const { return db_.isOpen(); }

    void Keep(const Entry& entry);
    /// The oldest record kept, or null when none is.
    const Entry* First() const { return entries_.isEmpty() ? nullptr : &entries_.first(); }
    void DropFirst();
    /// Keeps the person's newest settings (replacing older ones kept).
    void KeepSettings(const SettingsEntry& entry);
    const SettingsEntry* FirstSettings() const {
        return settings_.isEmpty() ? nullptr : &settings_.first();
    }
    void DropFirstSettings();
    /// Settings kept for the person, if any.
    const SettingsEntry* SettingsFor(qint64 personId, const QString& name) const;
    /// Forgets everything of the person (who is removed).
    void DropPerson(qint64 personId, const QString& name);
    QList<TrainingRecord> ForPerson(qint64 personId, const QString& name) const;
    /// Names of the people something is kept for.
    QStringList PersonNames() const;
    int Count() const { return static_cast<int>(entries_.size()); }
    int SettingsCount() const { return static_cast<int>(settings_.size()); }

private:
    void Rewrite();
    static bool Matches(qint64 id, const QString& name, qint64 personId, const QString& personName);

    QString connection_;
    QSqlDatabase db_;
    QList<Entry> entries_;
    QList<SettingsEntry> settings_;
};
