// SPDX-License-Identifier: GPL-3.0-or-later
// A person's own material, kept beside their trainings: the items in order, the
// fitted pictures as bytes.
#include "host/store/HostStore.h"

#include <QSqlQuery>
#include <QVariant>

// Reads one person's items in their saved order and replaces the whole list within a single Write
// call. Material and SetMaterial first turn the given id into the store's own through ServerId and
// stop when the result is not positive. An item's place is its index in the list, written as
// position and used for sorting when read, so the order survives the round trip.
bool HostStore::ReadMaterial(QSqlQuery& q, qint64 personId, QList<MaterialItem>& items) {
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT level, word, associated, picture FROM material_item "
                             "WHERE person_id = ? ORDER BY position, id"));
    q.addBindValue(personId);
    if (!q.exec()) return false;
    while (q.next())
        items.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toByteArray()});
    return true;
}

QList<MaterialItem> HostStore::Material(qint64 given) {
    const qint64 personId = ServerId(given);
    if (!available_ || !MayRead() || personId <= 0) return {};
    QSqlQuery q(db_);
    QList<MaterialItem> items;
    // An empty result stands for no items as well as for a failed read; only the failure goes to
    // ReadFailed.
    if (!ReadMaterial(q, personId, items)) {
        ReadFailed(q.lastError());
        return {};
    }
    return items;
}

bool HostStore::SetMaterial(qint64 given, const QList<MaterialItem>& items) {
    const qint64 personId = ServerId(given);
    if (personId <= 0) return false;
    return Write([&](QSqlQuery& q) {
        q.prepare(QStringLiteral("DELETE FROM material_item WHERE person_id = ?"));
        q.addBindValue(personId);
        if (!q.exec()) return false;
        for (int i = 0; i < items.size(); ++i) {
            q.prepare(QStringLiteral("INSERT INTO material_item (person_id, position, level, "
                                     "word, associated, picture) VALUES (?, ?, ?, ?, ?, ?)"));
            q.addBindValue(personId);
            q.addBindValue(i);
            q.addBindValue(items[i].level);
            q.addBindValue(StoreDialect::Text(items[i].word));
            q.addBindValue(StoreDialect::Text(items[i].associated));
            // A null QByteArray would be bound as SQL NULL, so a missing picture goes in as zero
            // bytes.
            q.addBindValue(items[i].picture.isNull() ? QByteArray("") : items[i].picture);
            if (!q.exec()) return false;
        }
        return true;
    });
}
