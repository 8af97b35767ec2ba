// SPDX-License-Identifier: GPL-3.0-or-later
// A training in the words a therapist reads: the results of a fixed record and
// the settings decoded from its settings text, compared in full.

#include "host/records/TrainingSummary.h"
#include "common/InitialPanelText.h"
#include "host/records/SettingsWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

Lines Of(const QList<ResultField>& fields) {
    Lines lines;
    for (const ResultField& f : fields)
        lines.emplace_back(f.name.toStdString(), f.text.toStdString());
    return lines;
}

// The panel as the module builds it, with the changes a therapist makes.
QString Props(const QString& changes) {
    QString text = QString::fromLatin1(kInitialPanelText);
    for (const QString& change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = change.section(QLatin1Char('='), 0, 0);
        const qsizetype at = text.indexOf(QStringLiteral("Tivorn%1=").arg(name));
        const qsizetype end = text.indexOf(QStringLiteral("; "), at);
        text.replace(at, end - at, QStringLiteral("Tivorn") + change);
    }
    return text;
}

TrainingRecord Record() {
    TrainingRecord t;
    t.startTime = DaysFromDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)));
    t.workTime = (15 * 60 + 5.4) / 86400.0;
    t.pauseTime = 62.0 / 86400.0;
    t.levelStart = 2;
    t.levelStop = 3;
    t.correct = 18;
    t.incorrect = 2;
    t.total = 20;
    t.timeExp = 1;
    t.pauses = 2;
    t.corrections = 3;
    t.score = 80.5f;
    t.minTime = 3;
    t.maxTime = 14;
    t.avgTime = 7.25f;
    t.percent = 99;
    t.usrBreak = false;
    t.props = Props(QString());
    return t;
}

TEST(TrainingSummary, AFixedRecordInWords) {
    const Lines expected = {
        {"Data", "02.03.2026, godz. 09:05"},
        {"Czas trwania", "15 min 05 s, w tym przerwy 1 min 02 s"},
        {"Materiał", "poziom 2 → 3"},
        {"Zadania", "20 (wymagana liczba osiągnięta)"},
        {"Poprawne", "18 (90 %)"},
        {"Błędne", "2 (10 %)"},
        {"Przekroczenia czasu", "1 (5 %)"},
        {"Poprawki", "3"},
        {"Pauzy w trakcie zadań", "2"},
        {"Czas zadania", "średnio 7,3 s, najkrócej 3 s, najdłużej 14 s"},
        {"Wynik punktowy", "80,5 (od −100 do 100)"},
        {"Zakończenie", "bez przerywania"},
    };
    EXPECT_EQ(Of(SummarizeTraining(Record())), expected);
}

TEST(TrainingSummary, ShortSetsEscapeAndNoTasks) {
    // A thematic set, ended with Escape before the minimum of tasks, every task out of time.
    TrainingRecord set = Record();
    set.levelStart = 1; // the level field, not a set: not shown
    set.levelStop = 16;
    set.props = Props(QStringLiteral("CkZestawy=1 CBKategoria=Dom"));
    set.total = 2;
    set.correct = 0;
    set.incorrect = 2;
    set.timeExp = 2;
    set.minTime = 60;
    set.maxTime = 0;
    set.percent = 0;
    set.pauseTime = 0;
    set.usrBreak = true;
    const Lines lines = Of(SummarizeTraining(set));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1].second, "15 min 05 s");
    EXPECT_EQ(lines[2].second, "zestaw „Dom”");
    EXPECT_EQ(lines[3].second, "2 (mniej niż wymagana liczba)");
    EXPECT_EQ(lines[9].second, "każde zadanie przekroczyło czas reakcji");
    EXPECT_EQ(lines[11].second, "przerwany przed czasem (klawisz Esc)");
    // One quick answer under a second, within its time: times of 0 s, not "every task timed out".
    set.timeExp = 0;
    set.minTime = set.maxTime = set.avgTime = 0;
    EXPECT_EQ(Of(SummarizeTraining(set))[9].second, "średnio 0,0 s, najkrócej 0 s, najdłużej 0 s");

    // Closed at once: no "level 100 to 0", only that nothing was done.
    TrainingRecord none = Record();
    none.levelStart = 100;
    none.levelStop = 0;
    none.correct = none.incorrect = none.total = none.timeExp = 0;
    none.workTime = 4.2 / 86400.0;
    none.pauseTime = 0;
    const Lines nothing = {
        {"Data", "02.03.2026, godz. 09:05"},
        {"Czas trwania", "4 s"},
        {"Zadania", "Nie wykonano żadnego zadania."},
        {"Zakończenie", "bez przerywania"},
    };
    EXPECT_EQ(Of(SummarizeTraining(none)), nothing);

    // Nonsense in the record shows as "—", never as a made-up date or a wrapped duration.
    TrainingRecord bad = Record();
    bad.startTime = 1e300;
    bad.workTime = -106751991167.0;
    bad.levelStop = 40;
    bad.correct = -5;
    bad.score = 1e9;
    const Lines wrong = Of(SummarizeTraining(bad));
    EXPECT_EQ(wrong[0].second, "—");
    EXPECT_EQ(wrong[1].second, "—");
    EXPECT_EQ(wrong[2].second, "—");
    EXPECT_EQ(wrong[4].second, "—");
    EXPECT_EQ(wrong[10].second, "—");

    // A task of a whole day is still a time; a longer one is nonsense.
    const struct {
        double longest;
        const char* said;
    } longest[] = {
        {86400, "średnio 7,3 s, najkrócej 3 s, najdłużej 86\u00A0400 s"},
        {86401, "średnio 7,3 s, najkrócej 3 s, najdłużej —"},
    };
    for (const auto& c : longest) {
        SCOPED_TRACE(c.longest);
        TrainingRecord day = Record();
        day.maxTime = c.longest;
        EXPECT_EQ(Of(SummarizeTraining(day))[9].second, c.said);
    }
}

TEST(SettingsWords, ThePanelsInitialSettings) {
    const Lines expected = {
        {"Tryb", "detekcja błędów (całe zadanie)"},
        {"Podpowiedzi", "skojarzenia"},
        {"Materiał", "poziomy trudności"},
        {"Czas treningu", "30 min"},
        {"Czas reakcji na zadanie", "bez limitu"},
        {"Poprawki", "do 2 na zadanie"},
        {"Zmiana poziomu", "w górę od 80 % poprawnych, w dół poniżej 60 %"},
        {"Informacja zwrotna", "wzrokowa"},
        {"Urządzenia", "klawiatura, mysz"},
        {"Tempo zadania", "normalne"},
        {"Pasek informacji", "poziom"},
    };
    EXPECT_EQ(Of(DescribeSettings(Props(QString()))), expected);
}

TEST(SettingsWords, ChangedSettingsAndBrokenTexts) {
    const struct {
        const char* changes;
        const char* label;
        const char* words;
    } cases[] = {
        {"RBAnaliza=1 RBDetekcja=0 CkPojedynczeNazwy=1", "Tryb",
         "analiza błędów (miejsce po miejscu), pojedyncze nazwy"},
        {"CkUlozone=1", "Podpowiedzi", "skojarzenia, już ułożone"},
        {"CkSkojarzenia=0", "Podpowiedzi", "bez skojarzeń"},
        {"CkZestawy=1 CkPoziom=0 CBKategoria=Rośliny", "Materiał",
         "zestawy tematyczne („Rośliny”)"},
        {"CkCzasReakcji=1 ECzasReakcji=2", "Czas reakcji na zadanie", "2 min"},
        {"ELiczbaPoprawek=0", "Poprawki", "bez poprawek"},
        {"EPoziomWyzszy=70 EPoziomNizszy=55", "Zmiana poziomu",
         "w górę od 70 % poprawnych, w dół poniżej 55 %"},
        {"CkInformacjaWzrokowa=0", "Informacja zwrotna", "brak"},
        {"CkInformacjaSluchowa=1 CkInformacjaZmianyPoziomu=1", "Informacja zwrotna",
         "wzrokowa, słuchowa, o zmianie poziomu"},
        {"CkKlawiatura=0 CkMysz=0 CkEkran=1", "Urządzenia", "ekran dotykowy"},
        {"CBSzybkosc=szybkie", "Tempo zadania", "szybkie"},
        // A number out of its field's range is not repeated as if it were a setting.
        {"ECzasTreningu=-5", "Czas treningu", "—"},
        {"EPoziomWyzszy=x80", "Zmiana poziomu", "—"},
    };
    for (const auto& c : cases) {
        std::string got = "<missing>";
        for (const auto& [label, words] : Of(DescribeSettings(Props(QString::fromUtf8(c.changes)))))
            if (label == c.label) got = words;
        EXPECT_EQ(got, c.words) << c.changes;
    }
    // No settings text at all: every line says it is not known.
    for (const auto& [label, words] : Of(DescribeSettings(QString())))
        EXPECT_EQ(words, "—") << label;
}

} // namespace
