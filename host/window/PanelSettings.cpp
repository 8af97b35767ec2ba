// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/PanelSettings.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerCall.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TUpDown.h"
#include "platform/ui/TWinControl.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<QByteArray, QByteArray>;

bool IsContainer(const AnsiString& className) {
    return className == "TPanel" || className == "TGroupBox";
}

// Exact class names: a control of a derived class is not taken for its base.
void Collect(const TWinControl* container, std::vector<Pair>& pairs) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* c = container->Controls(i);
        if (c == nullptr) continue;
        const AnsiString cls = c->ClassName();
        const QByteArray name(c->Name().c_str(), static_cast<int>(c->Name().Length()));
        auto add = [&](const AnsiString& value) {
            pairs.emplace_back(name, QByteArray(value.c_str(), static_cast<int>(value.Length())));
        };
        if (cls == "TEdit" && static_cast<TEdit*>(c)->ReadOnly()) {
            continue; // shows what other settings make it, holds none of its own
        } else if (cls == "TEdit" || cls == "TComboBox") {
            add(c->Text());
        } else if (cls == "TUpDown") {
            add(AnsiString(std::to_string(static_cast<TUpDown*>(c)->Position())));
        } else if (cls == "TCheckBox") {
            add(static_cast<TCheckBox*>(c)->Checked() ? "1" : "0");
        } else if (cls == "TRadioButton") {
            add(static_cast<TRadioButton*>(c)->Checked() ? "1" : "0");
        } else if (IsContainer(cls)) {
            Collect(static_cast<const TWinControl*>(c), pairs);
        }
    }
}

// Every control under `container` by name, nested ones included.
void Index(TWinControl* container, QMap<QByteArray, TControl*>& byName) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* c = container->Controls(i);
        if (c == nullptr) continue;
        const QByteArray name(c->Name().c_str(), static_cast<int>(c->Name().Length()));
        if (!name.isEmpty() && !byName.contains(name)) byName.insert(name, c);
        if (IsContainer(c->ClassName())) Index(static_cast<TWinControl*>(c), byName);
    }
}

// The up-down that shows its position in `edit`, if any.
TUpDown* UpDownOf(const QMap<QByteArray, TControl*>& byName, const TControl* edit) {
    for (TControl* c : byName)
        if (c->ClassName() == "TUpDown" && static_cast<TUpDown*>(c)->Associate() == edit)
            return static_cast<TUpDown*>(c);
    return nullptr;
}

bool ReadInt(const QByteArray& text, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && !text.trimmed().isEmpty();
}

QString Show(const QByteArray& cp1250) {
    return AnsiString(std::string(cp1250.constData(), cp1250.size())).ToQString();
}

AnsiString Ansi(const QByteArray& cp1250) {
    return AnsiString(std::string(cp1250.constData(), cp1250.size()));
}

// A field that the panel checks itself when it is left: the module's own rules.
TEdit* CheckingField(TControl* c) {
    if (c == nullptr || c->ClassName() != "TEdit") return nullptr;
    auto* field = static_cast<TEdit*>(c);
    return field->OnExit && !field->ReadOnly() ? field : nullptr;
}

// Puts `value` into `field` as a person types it: the field is entered, takes the
// text and is left, so the panel's own check decides. Empty when the entry stands,
// else the text of the panel's error box (the field then holds what it held).
QString TypeIntoField(TEdit* field, const AnsiString& value) {
    // What the field holds has passed its check already: nothing is typed.
    if (field->Text() == value) return {};
    ScopedDialogAnswerer refusals(mrCancel);
    CallHandler(field->OnEnter, field);
    field->SetText(value);
    CallHandler(field->OnExit, field);
    if (refusals.Count() == 0) return {};
    return refusals.Texts().front().ToQString().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The fields the panel checks, with what each held before a restore, and which of
// them its rules keep in step (typing one changed another: the two thresholds).
class CheckedFields {
public:
    explicit CheckedFields(const QMap<QByteArray, TControl*>& byName) {
        for (TControl* c : byName)
            if (TEdit* field = CheckingField(c); field && !before_.contains(field))
                before_.insert(field, field->Text());
    }

    // TypeIntoField, noting the fields that changed with `field`.
    QString Type(TEdit* field, const AnsiString& value) {
        QMap<TEdit*, AnsiString> now;
        for (auto it = before_.cbegin(); it != before_.cend(); ++it)
            now.insert(it.key(), it.key()->Text());
        const QString refused = TypeIntoField(field, value);
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (it.key()->Text() != it.value() && Root(it.key()) != Root(field))
                parent_[Root(it.key())] = Root(field);
        return refused;
    }

    // The field and every field kept in step with it.
    QList<TEdit*> Tied(TEdit* field) {
        QList<TEdit*> tied;
        for (auto it = before_.cbegin(); it != before_.cend(); ++it)
            if (Root(it.key()) == Root(field)) tied << it.key();
        std::sort(tied.begin(), tied.end(),
                  [](const TEdit* a, const TEdit* b) { return a->Name() < b->Name(); });
        return tied;
    }

    const AnsiString& Before(TEdit* field) const { return before_.find(field).value(); }

private:
    TEdit* Root(TEdit* field) {
        while (parent_.contains(field))
            field = parent_.value(field);
        return field;
    }

    QMap<TEdit*, AnsiString> before_;
    QMap<TEdit*, TEdit*> parent_;
};

// An entry the panel took as `value`, into a field that now holds another number.
bool Undone(const TEdit* field, const QByteArray& value) {
    return Ansi(value).Trim().ToIntDef(-1) != field->Text().ToIntDef(-2);
}

} // namespace

QString PanelSettings::Capture(const TWinControl* panel) {
    if (panel == nullptr) return {};
    std::vector<Pair> pairs;
    Collect(panel, pairs);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.first < b.first; });
    QByteArray text;
    for (const Pair& p : pairs)
        text += p.first + '=' + p.second + "; ";
    return Show(text);
}

QStringList PanelSettings::Restore(TWinControl* panel, const QString& text) {
    QStringList warnings;
    if (panel == nullptr) return warnings;
    QMap<QByteArray, TControl*> byName;
    Index(panel, byName);
    const AnsiString ansi = AnsiString::FromQString(text);
    const QByteArray bytes(ansi.c_str(), static_cast<int>(ansi.Length()));
    // Read-only fields show what other settings make them: looked at once those are in.
    std::vector<Pair> readOnly;
    CheckedFields checked(byName);
    // The entries each checked field took, in the text's order.
    std::vector<std::pair<TEdit*, Pair>> taken;
    for (const QByteArray& raw : bytes.split(';')) {
        const QByteArray item = raw.trimmed();
        if (item.isEmpty()) continue;
        const int equals = item.indexOf('=');
        if (equals <= 0) {
            warnings << QStringLiteral("„%1”: nie jest parą nazwa=wartość").arg(Show(item));
            continue;
        }
        const QByteArray name = item.left(equals).trimmed();
        const QByteArray value = item.mid(equals + 1);
        auto skip = [&](const QString& why) {
            warnings << QStringLiteral("%1=%2: %3").arg(Show(name), Show(value), why);
        };
        TControl* c = byName.value(name);
        if (c == nullptr) {
            skip(QStringLiteral("nie ma takiego pola"));
            continue;
        }
        const AnsiString cls = c->ClassName();
        int number = 0;
        // Arrows show the number of their field: that field's check takes it.
        TEdit* checking =
            CheckingField(cls == "TUpDown" ? static_cast<TUpDown*>(c)->Associate() : c);
        if (checking != nullptr) {
            if (const QString refused = checked.Type(checking, Ansi(value)); !refused.isEmpty())
                skip(refused);
            else
                taken.emplace_back(checking, Pair(name, value));
        } else if (cls == "TEdit" && static_cast<TEdit*>(c)->ReadOnly()) {
            readOnly.emplace_back(name, value);
        } else if (cls == "TCheckBox" || cls == "TRadioButton") {
            if (value != "0" && value != "1") {
                skip(QStringLiteral("oczekiwano 0 lub 1"));
                continue;
            }
            if (cls == "TCheckBox")
                static_cast<TCheckBox*>(c)->SetChecked(value == "1");
            else
                static_cast<TRadioButton*>(c)->SetChecked(value == "1");
        } else if (cls == "TUpDown") {
            auto* upDown = static_cast<TUpDown*>(c);
            if (!ReadInt(value, number)) {
                skip(QStringLiteral("to nie jest liczba"));
                continue;
            }
            if (number < upDown->Min() || number > upDown->Max()) {
                skip(QStringLiteral("poza zakresem %1–%2").arg(upDown->Min()).arg(upDown->Max()));
                continue;
            }
            upDown->SetPosition(number);
        } else if (cls == "TEdit") {
            const TUpDown* upDown = UpDownOf(byName, c);
            int current = 0;
            const QByteArray now(c->Text().c_str(), static_cast<int>(c->Text().Length()));
            // A field that holds a number takes only numbers, in its arrows' range.
            if (upDown != nullptr || ReadInt(now, current)) {
                if (!ReadInt(value, number)) {
                    skip(QStringLiteral("to nie jest liczba"));
                    continue;
                }
                if (upDown && (number < upDown->Min() || number > upDown->Max())) {
                    skip(QStringLiteral("poza zakresem %1–%2")
                             .arg(upDown->Min())
                             .arg(upDown->Max()));
                    continue;
                }
            }
            c->SetText(Ansi(value));
        } else if (cls == "TComboBox") {
            auto* list = static_cast<TComboBox*>(c);
            const int index = list->Items()->IndexOf(Ansi(value));
            if (index < 0) {
                skip(QStringLiteral("nie ma takiej pozycji na liście"));
                continue;
            }
            list->SetItemIndex(index);
        } else {
            skip(QStringLiteral("to pole nie jest ustawieniem"));
        }
    }
    // Entries that a later one, or the panel's rule between fields, undid contradict
    // each other: every field tied to them keeps what it held before.
    QSet<TEdit*> settled;
    for (const auto& [field, entry] : taken) {
        if (settled.contains(field) || !Undone(field, entry.second)) continue;
        const QList<TEdit*> tied = checked.Tied(field);
        QStringList given;
        for (const auto& [other, e] : taken)
            if (tied.contains(other)) given << Show(e.first) + '=' + Show(e.second);
        QStringList kept;
        for (TEdit* f : tied) {
            TypeIntoField(f, checked.Before(f));
            kept << QStringLiteral("%1=%2").arg(f->Name().ToQString(), f->Text().ToQString());
            settled.insert(f);
        }
        warnings << QStringLiteral("%1: wartości wykluczają się, zostają poprzednie: %2")
                        .arg(given.join(QStringLiteral(", ")), kept.join(QStringLiteral(", ")));
    }
    for (const auto& [name, value] : readOnly) {
        const AnsiString shown = byName.value(name)->Text();
        if (Ansi(value) != shown)
            warnings << QStringLiteral("%1=%2: pole tylko do odczytu, pokazuje %3")
                            .arg(Show(name), Show(value), shown.ToQString());
    }
    return warnings;
}
