/*
 * Keeps records in order of arrival: Keep appends at the end and DropFirst removes from the front,
 * so a person's list also comes out oldest first.
 */
#include "host/StoreOutbox.h"

void StoreOutbox::Keep(qint64 personId, const TrainingRecord& record) {
    entries_.append({personId, record});
}

void StoreOutbox::DropFirst() {
    if (!entries_.isEmpty()) entries_.removeFirst();
}

void StoreOutbox::DropPerson(qint64 personId) {
    entries_.removeIf([personId](const Entry& e) { return e.personId == personId; });
}

QList<TrainingRecord> StoreOutbox::ForPerson(qint64 personId) const {
    QList<TrainingRecord> list;
    for (const Entry& e : entries_)
        if (e.personId == personId) list.append(e.record);
    return list;
}
