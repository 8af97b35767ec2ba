// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/StoreCopy.h"

#include "host/records/PersonName.h"
#include "host/store/HostStore.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// The one store both names stand for: the same server database, or the same file.
QString Identity(const StoreLocation& where) {
    if (where.IsServer()) return where.Binding();
    const QFileInfo file(where.path);
    return file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
}

// Why no store takes `text` (a NUL byte ends a text on a server), empty when one does.
QString Untakeable(const QString& text) {
    return text.contains(QChar(0)) ? QStringLiteral("a NUL byte") : QString();
}

QString UntakeableTraining(const TrainingRecord& r) {
    for (const QString* text : {&r.script, &r.props, &r.note})
        if (const QString why = Untakeable(*text); !why.isEmpty()) return why;
    return {};
}

} // namespace

bool StoreCopy::Copy(const QString& from, const QString& to, Counts& counts, QString& error) {
    HostStore source;
    HostStore target;
    StoreLocation where;
    StoreLocation into;
    if (!StoreLocation::Parse(from, where, error) || !StoreLocation::Parse(to, into, error))
        return false;
    // Opening a file that is not there would make an empty store of it.
    if (!where.IsServer() && !QFileInfo(where.path).isFile()) {
        error = QStringLiteral("no store file %1").arg(where.path);
        return false;
    }
    // Refused before anything is opened for writing.
    if (Identity(where) == Identity(into)) {
        error = QStringLiteral("%1 and %2 are the same store: nothing to copy").arg(from, to);
        return false;
    }
    if (!source.Open(from) || source.Away()) {
        error = source.Problem();
        return false;
    }
    if (!target.Open(to) || !target.Writable()) {
        error = target.Problem();
        return false;
    }
    auto skip = [&](const QString& what, const QString& why) {
        counts.skippedRows << QStringLiteral("%1 (%2)").arg(what, why);
    };
    // The target's people read once, not once for each person copied; a person is
    // their name and identifier together.
    using Key = std::pair<QString, QString>;
    QHash<Key, Person> inTarget;
    for (const Person& p : target.People())
        inTarget.insert({p.name, p.identifier}, p);
    for (const Person& person : source.People()) {
        const QString nameProblem = Untakeable(person.name).isEmpty()
                                        ? PersonNameProblem(person.name)
                                        : Untakeable(person.name);
        if (!nameProblem.isEmpty()) {
            skip(QStringLiteral("person \"%1\" with %2 training(s)")
                     .arg(QString(person.name).replace(QChar(0), QStringLiteral("\\0")).left(60))
                     .arg(source.Trainings(person.id).size()),
                 nameProblem);
            continue;
        }
        std::optional<Person> there;
        const Key key{person.name.trimmed(), person.identifier.trimmed()};
        if (const auto found = inTarget.constFind(key); found != inTarget.cend()) there = *found;
        if (!there) {
            QString note = person.note;
            if (!Untakeable(note).isEmpty()) {
                skip(QStringLiteral("the note of %1").arg(person.name), Untakeable(note));
                note.clear();
            }
            Person copy = person;
            copy.note = note;
            there = target.AddPerson(copy, &error);
            if (!there) return false;
            inTarget.insert(key, *there);
            ++counts.people;
        }
        const QString settings = source.Settings(person.id);
        if (!settings.isEmpty() && target.Settings(there->id).isEmpty()) {
            if (const QString why = Untakeable(settings); !why.isEmpty()) {
                skip(QStringLiteral("the settings of %1").arg(person.name), why);
            } else {
                if (!target.SetSettings(there->id, settings)) {
                    error = target.Problem();
                    return false;
                }
                ++counts.settings;
            }
        }
        // A plan the target has is its own, as its settings are.
        if (const PracticePlan plan = source.Plan(person.id);
            plan.weeklyAim > 0 && target.Plan(there->id).weeklyAim == 0) {
            if (!target.SetPlan(there->id, plan)) {
                error = target.Problem();
                return false;
            }
            ++counts.plans;
        }
        // Own material as settings: the target's own is kept.
        const QList<MaterialItem> material = source.Material(person.id);
        if (!material.isEmpty() && target.Material(there->id).isEmpty() &&
            !target.SetMaterial(there->id, material)) {
            error = target.Problem();
            return false;
        }
        const QStringList keys = target.TrainingKeys(there->id);
        const QSet<QString> stored(keys.begin(), keys.end());
        for (TrainingRecord record : source.Trainings(person.id)) {
            if (stored.contains(record.key)) {
                ++counts.skipped;
                continue;
            }
            const QString what =
                QStringLiteral("the training of %1 received %2")
                    .arg(person.name, record.received.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            if (const QString why = UntakeableTraining(record); !why.isEmpty()) {
                skip(what, why);
                continue;
            }
            record.id = 0;
            const StoreOutcome outcome = target.AddTraining(there->id, record);
            if (outcome == StoreOutcome::Stored) {
                ++counts.trainings;
            } else if (target.Away() || !IsKept(outcome)) {
                error = target.Problem();
                return false;
            } else {
                // The server refused this one: it waits in the journal, the rest goes on.
                skip(what, target.TakeNotices().join(QLatin1Char(' ')));
            }
        }
    }
    return true;
}
