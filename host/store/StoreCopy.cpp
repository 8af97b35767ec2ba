#include "host/store/StoreCopy.h"

#include "host/store/HostStore.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

bool StoreCopy::Copy(const QString& from, const QString& to, Counts& counts, QString& error) {
    HostStore source;
    HostStore target;
    // Opening a file that is not there would make an empty store of it.
    StoreLocation where;
    if (StoreLocation::Parse(from, where, error) && !where.IsServer() &&
        !QFileInfo(where.path).isFile()) {
        error = QStringLiteral("no store file %1").arg(where.path);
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
    // The target's people read once, not once for each person copied.
    QHash<QString, Person> inTarget;
    for (const Person& p : target.People())
        inTarget.insert(p.name, p);
    for (const Person& person : source.People()) {
        std::optional<Person> there;
        if (const auto found = inTarget.constFind(person.name.trimmed()); found != inTarget.cend())
            there = *found;
        if (!there) {
            there = target.AddPerson(person.name, person.note, &error);
            if (!there) return false;
            inTarget.insert(there->name, *there);
            ++counts.people;
        }
        const QString settings = source.Settings(person.id);
        if (!settings.isEmpty() && target.Settings(there->id).isEmpty()) {
            if (!target.SetSettings(there->id, settings)) {
                error = target.Problem();
                return false;
            }
            ++counts.settings;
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
        const QStringList keys = target.TrainingKeys(there->id);
        const QSet<QString> stored(keys.begin(), keys.end());
        for (TrainingRecord record : source.Trainings(person.id)) {
            if (stored.contains(record.key)) {
                ++counts.skipped;
                continue;
            }
            record.id = 0;
            if (target.AddTraining(there->id, record) != StoreOutcome::Stored) {
                error = target.Problem();
                return false;
            }
            ++counts.trainings;
        }
    }
    return true;
}
