#pragma once

#include "host/TrainingRecord.h"

#include <QList>
#include <QString>

/// Training records that reached the host but not yet its store, oldest first:
/// they are written before any later write, and counted when the host closes.
class StoreOutbox {
public:
    struct Entry {
        qint64 personId = 0;
        TrainingRecord record;
    };

    void Keep(qint64 personId, const TrainingRecord& record);
    /// The oldest record kept, or null when none is.
    const Entry* First() const { return entries_.isEmpty() ? nullptr : &entries_.first(); }
    void DropFirst();
    /// Forgets every record of the person (who is removed).
    void DropPerson(qint64 personId);
    QList<TrainingRecord> ForPerson(qint64 personId) const;
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    QList<Entry> entries_;
};
