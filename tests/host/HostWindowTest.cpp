// SPDX-License-Identifier: GPL-3.0-or-later
// The host window's person commands ask before they change anything, and the
// history exports write what the table and the chart show.

#include "host/window/HostWindow.h"
#include "host/history/HistoryModel.h"
#include "host/history/HistoryReport.h"
#include "host/history/HistoryView.h"
#include "host/store/HostStore.h"

#include "host/history/TrainingSheet.h"
#include "host/records/PersonName.h"
#include "host/window/PersonDialog.h"
#include "host/window/ProgramHelp.h"
#include "host/window/ServerIndicator.h"

#include "DialogAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Compares the whole text of each action, the ampersand and the ellipsis character included, among
// all descendants of the menu bar. A text that matches nothing is recorded as a failure and null
// is returned, so callers assert the pointer before they trigger it.
QAction* MenuAction(HostWindow& window, const QString& text) {
    for (QAction* a : window.findChild<QMenuBar*>()->findChildren<QAction*>())
        if (a->text() == text) return a;
    ADD_FAILURE() << "no menu command " << text.toStdString();
    return nullptr;
}

// Runs `look` on the next modal dialog once it is up.
void OnNextDialog(std::function<void(QWidget*)> look) {
    // The zero timer fires from an event loop, and here that is the loop the dialog itself runs.
    // So this must be called before the action that opens the dialog. While no modal widget is
    // active the function queues itself again.
    QTimer::singleShot(0, qApp, [look] {
        // Returning here skips the line that queues the next try, so `look` runs once for each
        // call.
        if (QWidget* dialog = QApplication::activeModalWidget()) return look(dialog);
        OnNextDialog(look);
    });
}

// The text must match exactly, mnemonic ampersand included: "Anuluj" does not find a button
// labelled "&Anuluj". The result is null when nothing matches, and the callers below use it
// without a check.
QAbstractButton* Button(QWidget* dialog, const QString& text) {
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

TEST(HostWindow, RemovingIsConfirmedAndRenamingIsOneDialog) {
    HostWindow window;
    window.SetPeople(
        {{1, QStringLiteral("Anna"), QString()}, {2, QStringLiteral("Jan"), QString()}}, 2);
    window.show();
    QSignalSpy removed(&window, &HostWindow::personRemoveRequested);
    QSignalSpy updated(&window, &HostWindow::personUpdateRequested);
    QAction* remove = MenuAction(window, QStringLiteral("&Usuń osobę…"));
    QAction* rename = MenuAction(window, QStringLiteral("Dane &osoby…"));
    ASSERT_TRUE(remove && rename);

    AnswerDialogs({{QStringLiteral("&Anuluj"), {}}});
    remove->trigger();
    EXPECT_EQ(removed.count(), 0);
    AnswerDialogs({{QStringLiteral("&Usuń"), {}}});
    remove->trigger();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toLongLong(), 2);

    // Another person's name is refused inside the dialog, with the reason; Enter does nothing.
    bool refusedWithReason = false;
    OnNextDialog([&](QWidget* dialog) {
        auto* name = dialog->findChildren<QLineEdit*>().first();
        name->setText(QStringLiteral(" Anna "));
        QTest::keyClick(name, Qt::Key_Return);
        QStringList said;
        for (const QLabel* l : dialog->findChildren<QLabel*>())
            said << l->text();
        refusedWithReason = dialog->isVisible() &&
                            !Button(dialog, QStringLiteral("&Zmień"))->isEnabled() &&
                            said.join(QLatin1Char('|'))
                                .contains(QStringLiteral("Osoba „%1” już jest na liście.")
                                              .arg(IsolatedName(QStringLiteral("Anna"))));
        // An identifier tells two people of one name apart.
        dialog->findChildren<QLineEdit*>()[1]->setText(QStringLiteral("K/2"));
        refusedWithReason =
            refusedWithReason && Button(dialog, QStringLiteral("&Zmień"))->isEnabled();
        Button(dialog, QStringLiteral("Anuluj"))->click();
    });
    rename->trigger();
    EXPECT_TRUE(refusedWithReason);
    EXPECT_EQ(updated.count(), 0);

    // The default button confirms at once: no second question.
    OnNextDialog([](QWidget* dialog) {
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
        edits[0]->setText(QStringLiteral("Jan Kos"));
        edits[1]->setText(QStringLiteral(" K/7 "));
        dialog->findChild<QCheckBox*>()->setChecked(true);
        dialog->findChild<QDateEdit*>()->setDate(QDate(1958, 4, 30));
        dialog->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("afazja Broki"));
        QTest::keyClick(edits[0], Qt::Key_Return);
    });
    rename->trigger();
    ASSERT_EQ(updated.count(), 1);
    const Person changed = updated[0][0].value<Person>();
    EXPECT_EQ(changed.id, 2);
    EXPECT_EQ(changed.name, QStringLiteral("Jan Kos"));
    EXPECT_EQ(changed.identifier, QStringLiteral("K/7"));
    EXPECT_EQ(changed.birthDate, QDate(1958, 4, 30));
    EXPECT_EQ(changed.note, QStringLiteral("afazja Broki"));

    // With nobody chosen there is nothing to remove or rename.
    window.SetPeople({}, 0);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(rename->isEnabled());
}

// A name from the store is shown as it is, each within its own direction: an
// override in one cannot turn the text after it around, and a control character
// it holds is seen, not sent to the screen.
TEST(HostWindow, NamesAreShownIsolatedWithTheirControlsReplaced) {
    const QString override = QChar(0x202e) + QStringLiteral("abc");
    const QString escape = QStringLiteral("Ala\x1b[2J");
    HostWindow window;
    window.SetPeople({{1, override, QStringLiteral("uwaga")}, {2, escape, QString()}}, 2);
    auto* people = window.findChild<QComboBox*>();
    ASSERT_TRUE(people);
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    // The remark is not shown where the patient may read it.
    EXPECT_EQ(people->itemText(0), fsi + override + pdi);
    EXPECT_EQ(people->itemText(1), fsi + QStringLiteral("Ala") + QChar::ReplacementCharacter +
                                       QStringLiteral("[2J") + pdi);
    // The person's dialog shows the character it can mend.
    QString edited;
    OnNextDialog([&](QWidget* dialog) {
        edited = dialog->findChildren<QLineEdit*>().first()->text();
        Button(dialog, QStringLiteral("Anuluj"))->click();
    });
    MenuAction(window, QStringLiteral("Dane &osoby…"))->trigger();
    EXPECT_EQ(edited, QStringLiteral("Ala") + QChar::ReplacementCharacter + QStringLiteral("[2J"));
}

TEST(HostWindow, ALongListOfPeopleIsSearchedByTypingAPartOfANameOrIdentifier) {
    HostWindow window;
    QList<Person> people;
    for (int i = 0; i < 3; ++i)
        people.append({i + 1, QStringLiteral("Anna Nowak"), QStringLiteral("uwaga"),
                       QStringLiteral("K/10%1").arg(i)});
    window.SetPeople(people, 1);
    auto* list = window.findChild<QComboBox*>();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isEditable()); // a handful is picked from the list
    for (int i = 0; i < 9; ++i)
        people.append({i + 10, QStringLiteral("Osoba %1").arg(i), QString(), QString()});
    window.SetPeople(people, 2);
    ASSERT_TRUE(list->isEditable());
    EXPECT_EQ(list->currentIndex(), 1);
    const struct {
        const char* typed;
        int found;
    } cases[] = {{"K/101", 1}, {"nowak", 3}, {"osoba", 9}, {"Kowalski", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        list->completer()->setCompletionPrefix(QString::fromUtf8(c.typed));
        EXPECT_EQ(list->completer()->completionCount(), c.found);
    }
}

TEST(HostWindow, TheResultsOfThisRunAreTheChosenPersonsOnly) {
    HostWindow window;
    const QList<Person> people{{1, QStringLiteral("Anna"), QString()},
                               {2, QStringLiteral("Jan"), QString()}};
    window.SetPeople(people, 1);
    auto* list = window.findChild<QComboBox*>(QStringLiteral("runResults"));
    ASSERT_TRUE(list);
    // Keeps the first two words of each entry, for example "Trening 1", and joins them with bars.
    // The comparison then does not depend on the rest of the entry's text.
    auto items = [&] {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i).section(QLatin1Char(' '), 0, 1);
        return texts.join(QLatin1Char('|')).toStdString();
    };
    TrainingRecord t;
    t.total = 4;
    t.correct = 3;
    // The second argument is the person the result belongs to. Anna, Jan and Anna again train in
    // turn, while Anna stays the chosen one.
    window.AddResults(t, 1);
    window.AddResults(t, 2);
    window.AddResults(t, 1);
    // Numbers are given across the whole run and not per person, so Anna's two trainings are 1 and
    // 3, and Jan's is 2.
    EXPECT_EQ(items(), "Trening 1|Trening 3");
    window.SetPeople(people, 2);
    EXPECT_EQ(items(), "Trening 2");
    // The count covers everybody's results, although the list shows only one of them at this
    // point.
    EXPECT_EQ(window.ResultCount(), 3);
}

TEST(PersonDialog, NamesAreAtMostAHundredCharacters) {
    const QString hundred(kMaxPersonNameLength, QChar(0x17C)); // "ż" a hundred times
    EXPECT_EQ(PersonNameProblem(hundred), QString());
    EXPECT_EQ(PersonNameProblem(QStringLiteral("  ") + hundred + QStringLiteral("  ")), QString());
    EXPECT_EQ(PersonNameProblem(hundred + QLatin1Char('a')),
              QStringLiteral("Nazwa osoby może mieć najwyżej 100 znaków."));
    EXPECT_EQ(PersonNameProblem(QStringLiteral(" \t")),
              QStringLiteral("Podaj imię lub nazwę osoby."));
    // The field takes no more than that.
    PersonDialog dialog(QStringLiteral("Nowa osoba"), Person{}, QStringLiteral("&Dodaj"), nullptr);
    QLineEdit* name = dialog.findChildren<QLineEdit*>().first();
    name->setText(hundred + QStringLiteral("abc"));
    EXPECT_EQ(dialog.Name(), hundred);
}

// Leaving a sheet with its note changed asks, as editors do; unchanged, it closes.
TEST(TrainingSheet, EscapeWithAnEditedNoteAsksWhetherToSaveIt) {
    const struct {
        const char* name;
        const char* note; // typed before Esc (null: nothing)
        const char* answer;
        bool open;  // the sheet still shown
        int result; // when closed
    } cases[] = {
        {"unchanged", nullptr, nullptr, false, QDialog::Rejected},
        {"cancelled", "nowa", "&Anuluj", true, 0},
        {"dropped", "nowa", "&Odrzuć", false, QDialog::Rejected},
        {"saved", "nowa", "&Zapisz", false, QDialog::Accepted},
        {"typed back as it was", "stara", nullptr, false, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrainingRecord training;
        training.note = QStringLiteral("stara");
        TrainingSheet sheet(training, QStringLiteral("Ola"));
        sheet.show();
        if (c.note) sheet.SetNote(QString::fromUtf8(c.note));
        QString asked;
        if (c.answer) {
            OnNextDialog([&](QWidget* dialog) {
                for (const QLabel* l : dialog->findChildren<QLabel*>())
                    if (!l->text().isEmpty()) asked = l->text();
                Button(dialog, QString::fromUtf8(c.answer))->click();
            });
        }
        QTest::keyClick(&sheet, Qt::Key_Escape);
        EXPECT_EQ(asked, c.answer ? QStringLiteral("Zapisać zmiany w notatce?") : QString());
        EXPECT_EQ(sheet.isVisible(), c.open);
        if (!c.open) {
            EXPECT_EQ(sheet.result(), c.result);
        }
    }
}

// A screen of 1280 x 800 with a panel of 47 pixels at the top: the first size and
// place keep the whole window, its status line too, in the room the panel leaves.
TEST(HostWindow, TheFirstSizeAndPlaceFitTheScreensAvailableRoom) {
    for (const QRect room : {QRect(0, 47, 1280, 753), QRect(0, 0, 1024, 768)}) {
        SCOPED_TRACE(room.height());
        HostWindow window;
        QWidget home;
        auto* panel = new QWidget(&home);
        panel->resize(760, 640); // taller than the room leaves beside the rest
        window.EmbedPanel(panel);
        window.FitInto(room);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(room.contains(window.frameGeometry()))
            << window.frameGeometry().y() << " + " << window.frameGeometry().height();
        window.ReleasePanel();
    }
}

TEST(ServerIndicator, SaysTheStateAndHowManyChangesWaitOnlyWhenSomeDo) {
    const struct {
        ServerIndicator::State state;
        int waiting;
        const char* text;
        bool reconnect;
    } cases[] = {
        {ServerIndicator::State::Connected, 0, "Serwer: połączono", false},
        {ServerIndicator::State::Connected, 2, "Serwer: połączono — 2 czekają na wysłanie", false},
        {ServerIndicator::State::Away, 0, "Serwer: brak połączenia", true},
        {ServerIndicator::State::Away, 3, "Serwer: brak połączenia — 3 czekają na wysłanie", true},
        {ServerIndicator::State::Away, 12, "Serwer: brak połączenia — 12 czeka na wysłanie", true},
        {ServerIndicator::State::LoginRefused, 0, "Logowanie odrzucone", true},
        {ServerIndicator::State::LoginRefused, 1, "Logowanie odrzucone — 1 czeka na wysłanie",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ServerIndicator line;
        line.SetState(c.state, c.waiting, QString());
        EXPECT_EQ(line.Text().toStdString(), c.text);
        bool reconnect = false;
        for (const QToolButton* b : line.findChildren<QToolButton*>())
            reconnect =
                reconnect || (b->text() == QStringLiteral("Połącz ponownie") && !b->isHidden());
        EXPECT_EQ(reconnect, c.reconnect);
    }
}

TEST(HostWindow, QuitIsInTheMenuWithCtrlQ) {
    HostWindow window;
    // The window is shown first so that isVisible() turning false at the end can only come from
    // the command.
    window.show();
    QAction* quit = MenuAction(window, QStringLiteral("&Zakończ"));
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST(HostWindow, SaysWhereThePanelIsWhileTheFormShowsIt) {
    HostWindow window;
    QWidget home;
    // The panel starts as a child of another widget, as something the window borrows and did not
    // create.
    auto* panel = new QWidget(&home);
    panel->resize(200, 100);
    window.EmbedPanel(panel);
    window.show();
    // Collects the visible labels only. A label that exists but is hidden must not count as
    // something the window says.
    auto shownTexts = [&] {
        QStringList texts;
        for (const QLabel* l : window.findChildren<QLabel*>())
            if (l->isVisible()) texts << l->text();
        return texts.join(QLatin1Char('|'));
    };
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("nie ma panelu")));
    // With true the window is told that the form has the panel. It must then name the form, and
    // not claim that there is no panel.
    window.ReleasePanel(true);
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("nie ma panelu")))
        << shownTexts().toStdString();
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Formularz ustawień")))
        << shownTexts().toStdString();
}

TEST(HistoryView, ExportsTheTableAsCsvAndTheChartAsPng) {
    QList<TrainingRecord> trainings;
    for (int i = 0; i < 12; ++i) {
        TrainingRecord t;
        t.startTime = DaysFromDateTime(QDateTime(QDate(2026, 5, 1 + 2 * i), QTime(9, 30)));
        t.levelStop = 1 + i / 2;
        t.total = 20;
        t.correct = 8 + i;
        t.avgTime = 12.5 - 0.5 * i;
        trainings << t;
    }
    HistoryView view;
    view.SetTrainings(trainings, QStringLiteral("Ewa Łuczak"));
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("t.csv"));
    const QString png = dir.filePath(QStringLiteral("c.png"));
    ASSERT_TRUE(view.ExportTable(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), HistoryCsv::Of(trainings, CsvFormat::Spreadsheet, [] {
                  Person p;
                  p.name = QStringLiteral("Ewa Łuczak");
                  return p;
              }()));
    ASSERT_TRUE(view.ExportChart(png));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1000, 560));
    // Not a blank picture: the chart's lines and labels are on it.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 20);
    // A file that cannot be written is said so.
    EXPECT_FALSE(view.ExportTable(dir.filePath(QStringLiteral("missing/folder/t.csv"))));
    EXPECT_FALSE(view.ExportChart(dir.filePath(QStringLiteral("missing/folder/c.png"))));
}

// Trainings at 9:30 on the given days before 20.03.2026, ids 1, 2, 3...
QList<TrainingRecord> DaysAgo(std::initializer_list<int> days) {
    QList<TrainingRecord> list;
    for (int d : days) {
        TrainingRecord t;
        // The size is read before the training is appended, so the first id is 1 and ids follow
        // the order of the arguments, not the dates.
        t.id = list.size() + 1;
        t.startTime = DaysFromDateTime(QDateTime(QDate(2026, 3, 20).addDays(-d), QTime(9, 30)));
        t.total = 10;
        t.correct = 7;
        t.levelStop = 2;
        t.percent = 99;
        list << t;
    }
    return list;
}

// The trainings the view's table shows, in its order.
QList<TrainingRecord> Shown(HistoryView& view) {
    view.ChartProblem(); // the table made and read, as a showing would
    view.Count();
    QList<TrainingRecord> shown;
    auto* table = view.findChild<QTableView*>();
    if (!table) return shown;
    const auto* model = static_cast<const HistoryModel*>(table->model());
    for (int row = 0; row < model->rowCount(); ++row)
        if (const TrainingRecord* t = model->Training(row)) shown.append(*t);
    return shown;
}

TEST(HistoryView, ThePeriodDecidesWhatTheTableShows) {
    HistoryView view;
    view.SetTrainings(DaysAgo({0, 6, 7, 29, 30, 89, 90, 400}), QStringLiteral("Ola"));
    const QDate today(2026, 3, 20);
    const struct {
        int days;
        std::vector<qint64> ids;
        const char* range;
    } cases[] = {
        {7, {1, 2}, "od 14.03.2026 do 20.03.2026"},
        {30, {1, 2, 3, 4}, "od 19.02.2026 do 20.03.2026"},
        {90, {1, 2, 3, 4, 5, 6}, "od 21.12.2025 do 20.03.2026"},
        {0, {1, 2, 3, 4, 5, 6, 7, 8}, "wszystkie treningi"},
    };
    for (const auto& c : cases) {
        view.SetPeriod(c.days, today);
        std::vector<qint64> ids;
        for (const TrainingRecord& t : Shown(view))
            ids.push_back(t.id);
        EXPECT_EQ(ids, c.ids) << c.days;
        EXPECT_EQ(view.Range().Text().toStdString(), c.range);
        // The report covers the same trainings.
        EXPECT_EQ(
            view.Report().Totals().startsWith(QStringLiteral("Treningi: %1 ").arg(c.ids.size())),
            true)
            << view.Report().Totals().toStdString();
    }
}

// The chart shown, as it is on screen.
QImage ShownChart(HistoryView& view) {
    for (QWidget* w : view.findChildren<QWidget*>())
        if (QByteArray(w->metaObject()->className()) == "HistoryChart") return w->grab().toImage();
    return QImage();
}

// A training added to a chart on screen changes it into the chart the whole
// history gives: in place while the chart keeps its make-up, made anew when
// its marks, its date labels or its title change.
TEST(HistoryView, ATrainingAddedToTheChartShownDrawsWhatTheWholeHistoryDraws) {
    // Trainings `daysAgo`, as many as make the history `upTo` long (one when 0).
    const struct {
        const char* name;
        int daysAgo;
        bool aborted;
        int upTo;
    } cases[] = {
        {"a point more, the same chart", 10, false, 0},
        {"an aborted one, marked apart", 8, true, 0},
        {"one more on the last day", 8, false, 0},
        // 151 points: the days' averages from here on, and the title says so.
        {"past the points drawn one by one", 7, false, 151},
        {"a day's average moves", 7, false, 0},
    };
    QList<TrainingRecord> all = DaysAgo({40, 20});
    HistoryView shown;
    shown.resize(900, 700);
    shown.SetTrainings(all, QStringLiteral("Ola"));
    shown.show();
    QCoreApplication::processEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        do {
            TrainingRecord t = DaysAgo({c.daysAgo})[0];
            t.usrBreak = c.aborted;
            t.levelStop = static_cast<int>(all.size() % 9 + 1);
            all << t;
            shown.AddTraining(t);
        } while (all.size() < c.upTo);
        QCoreApplication::processEvents();
        HistoryView fresh;
        fresh.resize(900, 700);
        fresh.SetTrainings(all, QStringLiteral("Ola"));
        fresh.show();
        QCoreApplication::processEvents();
        const QImage made = ShownChart(fresh);
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(ShownChart(shown), made);
    }
}

// Trainings that come while the page is hidden are on its chart when it is
// exported or shown again, as the whole history draws them.
TEST(HistoryView, TrainingsAddedWhileHiddenAreOnTheChartWhenNextAskedFor) {
    QTemporaryDir dir;
    QList<TrainingRecord> all = DaysAgo({40, 20});
    HistoryView hidden;
    hidden.resize(900, 700);
    hidden.SetTrainings(all, QStringLiteral("Ola"));
    hidden.show();
    QCoreApplication::processEvents();
    hidden.hide();
    for (const int daysAgo : {10, 8}) {
        all << DaysAgo({daysAgo})[0];
        hidden.AddTraining(all.back());
    }
    HistoryView fresh;
    fresh.resize(900, 700);
    fresh.SetTrainings(all, QStringLiteral("Ola"));
    fresh.show();
    QCoreApplication::processEvents();
    const QString exported = dir.filePath(QStringLiteral("hidden.png"));
    const QString made = dir.filePath(QStringLiteral("fresh.png"));
    ASSERT_TRUE(hidden.ExportChart(exported));
    ASSERT_TRUE(fresh.ExportChart(made));
    EXPECT_EQ(QImage(exported), QImage(made));
    all << DaysAgo({5})[0];
    hidden.AddTraining(all.back());
    fresh.AddTraining(all.back());
    hidden.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownChart(hidden), ShownChart(fresh));
}

// A long history from the store: the chart's sums are read on another thread
// while the table shows, the chart saying so meanwhile, and it then draws what
// the whole history read here draws; a training that comes meanwhile is in it.
TEST(HistoryView, AStoresChartReadAsideDrawsWhatTheWholeHistoryDraws) {
    QTemporaryDir dir;
    HostStore store;
    store.SetJournalPath(dir.filePath(QStringLiteral("journal.sqlite")));
    ASSERT_TRUE(store.Open(dir.filePath(QStringLiteral("store.sqlite"))));
    const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
    ASSERT_TRUE(person);
    // Three a day over 80 days: drawn as days' averages.
    for (int day = 80; day > 0; --day)
        for (int i = 0; i < 3; ++i) {
            TrainingRecord t = DaysAgo({day})[0];
            t.startTime += i / 24.0;
            t.received = QDateTime(QDate(2026, 3, 20), QTime(10, 0));
            t.levelStop = (day + i) % 9 + 1;
            ASSERT_EQ(store.AddTraining(person->id, t), StoreOutcome::Stored);
        }
    HistoryView aside;
    aside.resize(900, 700);
    aside.SetStore(&store, *person);
    aside.show();
    QCoreApplication::processEvents();
    TrainingRecord late = DaysAgo({0})[0];
    late.received = QDateTime(QDate(2026, 3, 20), QTime(11, 0));
    late.levelStop = 12;
    ASSERT_EQ(store.AddTraining(person->id, late), StoreOutcome::Stored);
    aside.AddTraining(late);
    aside.WaitForChart();
    QCoreApplication::processEvents();
    EXPECT_EQ(aside.Count(), 241);
    HistoryView whole;
    whole.resize(900, 700);
    whole.SetTrainings(store.Trainings(person->id), QStringLiteral("Ola"));
    whole.show();
    QCoreApplication::processEvents();
    const QImage made = ShownChart(whole);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(ShownChart(aside), made);
}

// The trainings are read when the view is first shown or asked for them, once;
// a training received after that is one row more, in the period or only kept.
TEST(HistoryView, ReadsItsSourceWhenFirstNeededAndAddsANewTrainingAsOneRow) {
    HistoryView view;
    int reads = 0;
    view.SetSource(
        [&] {
            ++reads;
            return DaysAgo({3, 1});
        },
        QStringLiteral("Ola"));
    // Before the reading the source has what comes: it is not added twice.
    view.AddTraining(DaysAgo({1})[0]);
    EXPECT_EQ(reads, 0);
    view.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(view.Count(), 2);
    view.SetPeriod(7, QDate(2026, 3, 20));
    auto* table = view.findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    QSignalSpy resets(table->model(), &QAbstractItemModel::modelReset);
    const struct {
        int daysAgo;
        int rows;
    } cases[] = {{0, 3}, {30, 3}, {2, 4}};
    int id = 10;
    for (const auto& c : cases) {
        TrainingRecord t = DaysAgo({c.daysAgo})[0];
        t.id = ++id;
        view.AddTraining(t);
        EXPECT_EQ(table->model()->rowCount(), c.rows) << c.daysAgo;
        EXPECT_EQ(view.Count(), c.rows) << c.daysAgo;
    }
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(reads, 1);
    // Sorted by date as the rows around it, newest first: the one of two days ago is third.
    EXPECT_EQ(table->model()->index(2, HistoryModel::Date).data(Qt::UserRole).toDouble(),
              DaysAgo({2})[0].startTime);
    // The one outside the period was kept: the whole history shows it.
    view.SetPeriod(0);
    EXPECT_EQ(view.Count(), 5);
    // A new source while the view is shown is read at once.
    view.SetSource(
        [&] {
            ++reads;
            return DaysAgo({5});
        },
        QStringLiteral("Jan"));
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(view.Loaded());
}

TEST(HistoryView, AnEmptyHistoryOrPeriodSaysSoInASentence) {
    HistoryView view;
    view.SetTrainings({}, QStringLiteral("Ola"));
    view.show();
    QCoreApplication::processEvents();
    auto shown = [&] {
        QStringList texts;
        for (const QLabel* l : view.findChildren<QLabel*>())
            if (l->isVisible()) texts << l->text();
        return texts.join(QLatin1Char('|'));
    };
    EXPECT_TRUE(shown().contains(IsolatedName(QStringLiteral("Ola")) +
                                 QStringLiteral(" nie ma jeszcze żadnego treningu.")))
        << shown().toStdString();
    view.SetTrainings(DaysAgo({400}), QStringLiteral("Ola"));
    view.SetPeriod(30, QDate(2026, 3, 20));
    EXPECT_TRUE(shown().contains(QStringLiteral("W wybranym okresie (od 19.02.2026 do 20.03.2026) "
                                                "nie ma treningów.")))
        << shown().toStdString();
    view.SetPeriod(0);
    EXPECT_FALSE(shown().contains(QStringLiteral("nie ma"))) << shown().toStdString();
}

// Newest first at first; the order chosen comes back in the next view (the next start).
TEST(HistoryView, TheOrderChosenIsKeptAndAPeriodOfOnesOwnIsShown) {
    const QList<TrainingRecord> trainings = DaysAgo({9, 5, 1, 12});
    auto header = [](HistoryView& view) {
        view.show();
        QCoreApplication::processEvents();
        return view.findChild<QTableView*>()->horizontalHeader();
    };
    {
        HistoryView view;
        view.SetTrainings(trainings, QStringLiteral("Ola"));
        QHeaderView* h = header(view);
        EXPECT_EQ(h->sortIndicatorSection(), HistoryModel::Date);
        EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
        const QAbstractItemModel* rows = view.findChild<QTableView*>()->model();
        EXPECT_EQ(rows->index(0, 0).data(Qt::UserRole).toDouble(), trainings[2].startTime);
        view.findChild<QTableView*>()->sortByColumn(HistoryModel::Date, Qt::AscendingOrder);
    }
    HistoryView again;
    again.SetTrainings(trainings, QStringLiteral("Ola"));
    QHeaderView* h = header(again);
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(again.findChild<QTableView*>()->model()->index(0, 0).data(Qt::UserRole).toDouble(),
              trainings[3].startTime);
    // Days of one's own, given either way round.
    const QDate today(2026, 3, 20);
    again.SetRange({today.addDays(-2), today.addDays(-10)});
    EXPECT_EQ(again.Range().from, today.addDays(-10));
    EXPECT_EQ(again.Count(), 2);
    EXPECT_EQ(again.Report().Summary().isEmpty(), false);
}

TEST(HistoryView, ATrainingsSheetTakesItsNote) {
    HistoryView view;
    QList<TrainingRecord> trainings = DaysAgo({1, 3});
    trainings[0].note = QStringLiteral("stara notatka");
    view.SetTrainings(trainings, QStringLiteral("Ola"));
    view.show();
    QSignalSpy edited(&view, &HistoryView::noteEdited);
    auto write = [](const QString& note, const QString& button) {
        OnNextDialog([note, button](QWidget* sheet) {
            auto* field = sheet->findChild<QPlainTextEdit*>();
            EXPECT_EQ(field->toPlainText(), QStringLiteral("stara notatka"));
            field->setPlainText(note);
            // Leaving without saving asks first: the changes are dropped.
            if (button == QStringLiteral("&Anuluj"))
                AnswerDialogs({{QStringLiteral("&Odrzuć"), {}}}, sheet);
            Button(sheet, button)->click();
        });
    };
    // Rows sorted by date, newest first: the first row is the training of a day ago (id 1).
    write(QStringLiteral("nie zapisze się"), QStringLiteral("&Anuluj"));
    view.OpenTraining(0);
    EXPECT_EQ(edited.count(), 0);
    write(QStringLiteral("  Myli „kot” i „koc”.\nLepiej po przerwie. "), QStringLiteral("&Zapisz"));
    const QAbstractItemModel* table = view.findChild<QTableView*>()->model();
    QSignalSpy reset(table, &QAbstractItemModel::modelReset);
    view.OpenTraining(0);
    ASSERT_EQ(edited.count(), 1);
    // Only the row changes: the table is not built again.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(table->index(0, HistoryModel::Note).data().toString(),
              QStringLiteral("Myli „kot” i „koc”. Lepiej po przerwie."));
    EXPECT_EQ(edited[0][0].toLongLong(), 1);
    EXPECT_EQ(edited[0][1].toString(), QStringLiteral("Myli „kot” i „koc”.\nLepiej po przerwie."));
    // The table shows the note on one line.
    EXPECT_EQ(HistoryModel::Cell(Shown(view)[0], HistoryModel::Note),
              QStringLiteral("Myli „kot” i „koc”. Lepiej po przerwie."));
}

TEST(HistoryView, SaveDialogsStartInTheDocumentsFolder) {
    QTemporaryDir home;
    // The environment belongs to the whole process, so the old values are kept and put back for
    // the tests that follow.
    const QByteArray before = qgetenv("HOME");
    const QByteArray xdgConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // The settings folder is moved as well, or the user's own configuration could name a documents
    // folder elsewhere. The folder given here does not exist.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // Without a documents folder: the home folder. A slash in a name leads nowhere else.
    const QString bare = HistoryView::DocumentPath(QStringLiteral("Ewa/Jan - raport.pdf"));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString documents = HistoryView::DocumentPath(QStringLiteral("Ewa - raport.pdf"));
    qputenv("HOME", before);
    // A null array means that the variable was not set at all. It is then removed, since an empty
    // value is not the same as an absent one.
    if (xdgConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgConfig);
    // The slash became a hyphen, so "Ewa/Jan" stays one file name and is not taken for a folder
    // "Ewa".
    EXPECT_EQ(bare, home.filePath(QStringLiteral("Ewa-Jan - raport.pdf")));
    EXPECT_EQ(documents, home.filePath(QStringLiteral("Documents/Ewa - raport.pdf")));
}

// The letter after "&" in a text, lower case; none when it has no mnemonic.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
         i = text.indexOf(QLatin1Char('&'), i + 2))
        if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    return {};
}

// Alt and a letter reaches one thing on each page: the menus, the page tabs and
// the page's buttons and labelled fields (the module's own panel aside).
TEST(HostWindow, EveryMnemonicOfAPageLeadsToOneControl) {
    HostWindow window;
    window.SetPeople({{1, QStringLiteral("Anna"), QString()}}, 1);
    window.show();
    auto* pages = window.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QMap<QChar, QStringList> owners;
        auto add = [&](const QString& text) {
            if (const QChar m = Mnemonic(text); !m.isNull()) owners[m] << text;
        };
        for (QAction* menu : window.findChild<QMenuBar*>()->actions())
            add(menu->text());
        auto* tabs = window.findChild<QTabBar*>();
        for (int i = 0; i < tabs->count(); ++i)
            add(tabs->tabText(i));
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != &window || w == tabs) continue;
            if (auto* button = qobject_cast<QAbstractButton*>(w)) add(button->text());
            if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) add(label->text());
        }
        for (auto it = owners.cbegin(); it != owners.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1)
                << pages->tabText(page).toStdString() << ": " << QString(it.key()).toStdString()
                << " in " << it.value().join(QStringLiteral(", ")).toStdString();
    }
}

// Takes what the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

TEST(HostWindow, F1OpensTheManualInTheDesktopsBrowser) {
    HostWindow window;
    QAction* manual = MenuAction(window, QStringLiteral("&Podręcznik"));
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->shortcut(), QKeySequence(Qt::Key_F1));
    QSignalSpy asked(&window, &HostWindow::manualRequested);
    manual->trigger();
    EXPECT_EQ(asked.count(), 1);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    ProgramHelp::OpenManual(&window);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), ProgramHelp::ManualPath());
    QFile file(ProgramHelp::ManualPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ProgramHelp::ManualPath().toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* chapter : {"Osoby", "Trening", "Raport", "Kopia zapasowa", "Serwer gabinetu"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(chapter))) << chapter;
}

} // namespace

#include "HostWindowTest.moc"
