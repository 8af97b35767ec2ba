// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/SettingsWords.h"

#include "engine/TimeLimits.h"

#include <QStringList>

namespace {

// Every control of the module's panel is named with this prefix.
const QString kPrefix = QStringLiteral("Tivorn");

// Looks up the parsed settings of one record. A missing name and a box that is off are different
// answers here, since DescribeSettings shows a dash for the first and words for the second.
class Settings {
public:
    explicit Settings(const QString& props) : values_(ReadSettingsText(props)) {}

    bool Has(const char* name) const { return values_.contains(QLatin1String(name)); }
    // A name present with an empty value gives the dash too, just like a missing one.
    QString Text(const char* name) const {
        const QString v = values_.value(QLatin1String(name));
        return v.isEmpty() ? NoValue() : v;
    }
    // Only the exact text "1" counts as on. A missing name also reads as off, so callers ask Has
    // first where the difference matters.
    bool On(const char* name) const { return values_.value(QLatin1String(name)) == u"1"; }
    /// A whole number within [least, most], else nothing.
    std::optional<int> Number(const char* name, int least, int most) const {
        bool ok = false;
        // A missing name yields an empty string, which toInt rejects, so missing, non-numeric and
        // out-of-range values all end as nothing.
        const int v = values_.value(QLatin1String(name)).toInt(&ok);
        if (!ok || v < least || v > most) return std::nullopt;
        return v;
    }
    /// The captions of the boxes that are on, joined; `none` when none is.
    QString Checked(std::initializer_list<std::pair<const char*, const char*>> boxes,
                    const QString& none) const {
        QStringList on;
        // One box named in the text is enough to make the group known: with all boxes missing the
        // result is a dash, with some present but none on it is `none`. Captions follow the order
        // of the list, not of the text.
        bool known = false;
        for (const auto& [name, caption] : boxes) {
            known |= Has(name);
            if (On(name)) on << QString::fromUtf8(caption);
        }
        if (!known) return NoValue();
        return on.isEmpty() ? none : on.join(QStringLiteral(", "));
    }

private:
    QMap<QString, QString> values_;
};

QString Minutes(std::optional<int> minutes) {
    return minutes ? QStringLiteral("%1 min").arg(*minutes) : NoValue();
}

} // namespace

// "TivornCkMysz=1; TivornCkPanel=0; " gives CkMysz = 1 and CkPanel = 0. When a name repeats, the
// last value wins, because insert overwrites.
QMap<QString, QString> ReadSettingsText(const QString& props) {
    QMap<QString, QString> values;
    for (const QString& pair : props.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        // The first equals sign splits the pair, so a value may hold others. A piece without one,
        // or with nothing before it, is skipped.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        QString name = pair.left(eq);
        // Only a leading prefix is cut; a name without it is kept whole.
        if (name.startsWith(kPrefix)) name.remove(0, kPrefix.size());
        values.insert(name, pair.mid(eq + 1));
    }
    return values;
}

// The rows and their order are the same for any text; an empty one gives a dash in each row.
QList<ResultField> DescribeSettings(const QString& props) {
    const Settings s(props);
    QList<ResultField> lines;
    // The labels are narrow literals with Polish letters, so they are decoded as UTF-8.
    auto add = [&](const char* label, const QString& text) {
        lines.append({QString::fromUtf8(label), text});
    };

    QString mode = !s.Has("RBAnaliza") ? NoValue()
                   : s.On("RBAnaliza") ? QStringLiteral("analiza błędów (miejsce po miejscu)")
                                       : QStringLiteral("detekcja błędów (całe zadanie)");
    if (s.On("CkPojedynczeNazwy")) mode += QStringLiteral(", pojedyncze nazwy");
    add("Tryb", mode);
    // CkUlozone matters only while CkSkojarzenia is on; the row does not mention it otherwise.
    add("Podpowiedzi", !s.Has("CkSkojarzenia")  ? NoValue()
                       : !s.On("CkSkojarzenia") ? QStringLiteral("bez skojarzeń")
                       : s.On("CkUlozone")      ? QStringLiteral("skojarzenia, już ułożone")
                                                : QStringLiteral("skojarzenia"));
    add("Materiał", !s.Has("CkZestawy") ? NoValue()
                    : s.On("CkZestawy")
                        ? QStringLiteral("zestawy tematyczne („%1”)").arg(s.Text("CBKategoria"))
                        : QStringLiteral("poziomy trudności"));
    // The training time has no switch on this panel: its hidden box stays on.
    add("Czas treningu", s.Has("CkCzasTreningu") && !s.On("CkCzasTreningu")
                             ? QStringLiteral("bez limitu")
                             : Minutes(s.Number("ECzasTreningu", 1, TimeLimits::kNoLimitMinutes)));
    // A missing switch gives a dash here, unlike the training time above, where the number is
    // still read and only a switch that is present and off means no limit.
    add("Czas reakcji na zadanie",
        !s.Has("CkCzasReakcji") ? NoValue()
        : s.On("CkCzasReakcji") ? Minutes(s.Number("ECzasReakcji", 1, TimeLimits::kNoLimitMinutes))
                                : QStringLiteral("bez limitu"));
    const std::optional<int> corrections = s.Number("ELiczbaPoprawek", 0, 100);
    // A switch that is off wins over any number. Without that, a missing or out-of-range number
    // gives a dash, and 0 is worded the same as switched off.
    add("Poprawki", s.Has("CkLiczbaPoprawek") && !s.On("CkLiczbaPoprawek")
                        ? QStringLiteral("bez poprawek")
                    : !corrections      ? NoValue()
                    : *corrections == 0 ? QStringLiteral("bez poprawek")
                                        : QStringLiteral("do %1 na zadanie").arg(*corrections));
    const std::optional<int> up = s.Number("EPoziomWyzszy", 0, 100);
    const std::optional<int> down = s.Number("EPoziomNizszy", 0, 100);
    // Both thresholds are needed: with only one of them readable, the row shows a dash instead of
    // half a rule.
    add("Zmiana poziomu",
        up && down
            ? QStringLiteral("w górę od %1 % poprawnych, w dół poniżej %2 %").arg(*up).arg(*down)
            : NoValue());
    add("Informacja zwrotna", s.Checked({{"CkInformacjaWzrokowa", "wzrokowa"},
                                         {"CkInformacjaSluchowa", "słuchowa"},
                                         {"CkInformacjaZmianyPoziomu", "o zmianie poziomu"}},
                                        QStringLiteral("brak")));
    add("Urządzenia", s.Checked({{"CkKlawiatura", "klawiatura"},
                                 {"CkPanel", "panel"},
                                 {"CkMysz", "mysz"},
                                 {"CkEkran", "ekran dotykowy"}},
                                QStringLiteral("brak")));
    // This row and the next show the stored text itself, without translating it.
    add("Tempo zadania", s.Text("CBSzybkosc"));
    add("Pasek informacji", s.Text("CBInfoPanel"));
    return lines;
}
