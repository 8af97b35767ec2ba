// SPDX-License-Identifier: GPL-3.0-or-later
// The session's people: who is chosen, added, changed and removed.
#include "host/window/HostSession.h"

#include "host/material/MaterialPage.h"
#include "host/records/PersonName.h"
#include "host/window/HostWindow.h"
#include "host/window/PanelSettings.h"
#include "platform/ui/TPanel.h"

namespace {

// Who trains when nobody was chosen and nobody can be asked.
const char* const kDefaultPerson = "Gość";

} // namespace

// The order is a precedence: a name given in the options, then the store's last person, then the
// default person when nobody can be asked. A given name that is refused does not fall through to
// the last person. In an interactive run with nobody known only the list is filled, and person_
// stays empty.
void HostSession::ChooseStartPerson() {
    if (!store_.Available()) return;
    if (!options_.person.isEmpty()) {
        ChoosePerson(options_.person);
    } else if (const std::optional<Person> last = store_.LastPerson()) {
        Choose(*last);
    } else if (!Interactive()) {
        EnsurePerson();
    } else {
        RefreshPeople();
    }
}

bool HostSession::ChoosePerson(const QString& name) {
    if (const QString problem = PersonNameProblem(name); !problem.isEmpty()) {
        Warn(QStringLiteral("person \"%1\" refused: %2").arg(name, problem));
        SetStatus(problem);
        return false;
    }
    bool ambiguous = false;
    // An empty result means either nobody or several people of that name, and `ambiguous` tells
    // them apart. Only a name nobody has is added; if that fails too, the store could not take the
    // person.
    std::optional<Person> person = store_.FindPerson(name, &ambiguous);
    if (!person && !ambiguous) person = store_.AddPerson(name, QString(), nullptr);
    if (!person && !ambiguous) return false;
    if (!person) {
        // Two people of that name: only an identifier says which.
        Warn(
            QStringLiteral("person \"%1\" is more than one person: give the identifier").arg(name));
        SetStatus(QStringLiteral("Osób „%1” jest kilka: podaj identyfikator.")
                      .arg(IsolatedName(name.trimmed())));
        return false;
    }
    Choose(*person);
    return true;
}

void HostSession::AskForPerson() {
    if (!store_.Available()) return;
    Person person;
    // Said before the dialog opens: when it is cancelled nobody is added and this line stays.
    SetStatus(QStringLiteral("Kto ćwiczy? Dodaj osobę, aby zapisywać jej wyniki."));
    if (window_->AskNewPerson(person)) AddPerson(person);
}

void HostSession::Choose(const Person& person, bool restore) {
    // Choosing the current person again changes nothing, so settings altered in the panel since
    // are not replaced by the stored ones.
    if (person_ && person_->id == person.id) return;
    // Must come before person_ changes: SaveSettings keeps the panel for the current person, so
    // later it would file the previous person's settings under the new one.
    SaveSettings();
    person_ = person;
    store_.MarkChosen(person.id);
    ShowStoreState();
    QString settings = store_.Settings(person.id);
    // Someone new starts from the module's own settings, not from the previous person's.
    const bool fresh = settings.isEmpty();
    if (fresh) settings = defaults_;
    // Cleared only after SaveSettings, which still needs the previous person's mark to know a
    // panel that was never read from the server.
    notRead_.clear();
    if (restore && !settings.isEmpty() && panel_) {
        const QStringList skipped = PanelSettings::Restore(panel_, settings);
        // A server away since the start: the panel holds no settings of theirs, and
        // is not written over theirs unless the therapist changes it.
        if (fresh && store_.Away()) notRead_ = PanelSettings::Capture(panel_);
        for (const QString& s : skipped)
            Warn(QStringLiteral("setting skipped: %1").arg(s));
        const QString name = IsolatedName(person.name);
        // notRead_ is set only for someone fresh, so it is tested before `fresh`. For a fresh
        // person skipped settings appear only in the warnings above, not in the status.
        SetStatus(
            !notRead_.isEmpty() ? QStringLiteral("Ćwiczy: %1 (nie udało się odczytać ustawień tej "
                                                 "osoby z serwera).")
                                      .arg(name)
            : fresh             ? QStringLiteral("Ćwiczy: %1 (ustawienia początkowe).").arg(name)
            : skipped.isEmpty() ? QStringLiteral("Ustawienia osoby %1 przywrócone.").arg(name)
                                : QStringLiteral("Ustawienia osoby %1 przywrócone; pominięto: %2")
                                      .arg(name, skipped.join(QStringLiteral("; "))));
    } else {
        SetStatus(QStringLiteral("Ćwiczy: %1.").arg(IsolatedName(person.name)));
    }
    RefreshPeople();
    RefreshHistory();
    window_->Material()->SetMaterial(store_.Material(person.id), person.name);
}

// The default person is looked up by name before being added, so later unattended runs find the
// same one. With `restore` false the panel keeps its present settings while the person becomes
// current.
bool HostSession::EnsurePerson(bool restore) {
    if (person_) return true;
    if (!store_.Available()) return false;
    const QString name = QString::fromUtf8(kDefaultPerson);
    std::optional<Person> person = store_.FindPerson(name);
    if (!person) person = store_.AddPerson(name, QString(), nullptr);
    if (!person) return false;
    Choose(*person, restore);
    return true;
}

void HostSession::RefreshPeople() {
    // An id of 0 stands for nobody chosen.
    window_->SetPeople(store_.People(), person_ ? person_->id : 0);
}

void HostSession::AddPerson(const Person& given) {
    if (const QString problem = PersonNameProblem(given.name); !problem.isEmpty()) {
        SetStatus(problem);
        return;
    }
    QString error;
    const std::optional<Person> person = store_.AddPerson(given, &error);
    if (!person) {
        SetStatus(error);
        ShowStoreState();
        return;
    }
    // Takes the person as the store returned them, not as typed, since Choose works by the store's
    // id.
    Choose(*person);
}

void HostSession::UpdatePerson(const Person& changed) {
    if (const QString problem = PersonNameProblem(changed.name); !problem.isEmpty()) {
        SetStatus(problem);
        return;
    }
    QString error;
    if (!store_.UpdatePerson(changed, &error)) {
        SetStatus(error);
        ShowStoreState();
        return;
    }
    // person_ is a copy, so it is read again from the store. Choose would not do, as it returns at
    // once for the same id, and ShowStoreState compares this name with those changed elsewhere.
    if (person_ && person_->id == changed.id) {
        for (const Person& p : store_.People())
            if (p.id == changed.id) person_ = p;
    }
    RefreshPeople();
    RefreshHistory();
}

void HostSession::RemovePerson(qint64 id) {
    if (!store_.RemovePerson(id)) {
        ShowStoreState();
        return;
    }
    // Nothing of the person is kept: not even the settings now in the panel.
    if (person_ && person_->id == id) person_.reset();
    // With person_ emptied, the SaveSettings in Choose has nobody to write for. Removing someone
    // other than the current person leaves the choice as it is.
    if (const std::optional<Person> next = store_.LastPerson(); next && !person_) Choose(*next);
    // Comes after Choose, which sets a status of its own. The refreshes below are needed where
    // Choose did not run.
    SetStatus(QStringLiteral("Osoba usunięta."));
    RefreshPeople();
    RefreshHistory();
}
