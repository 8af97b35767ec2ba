// SPDX-License-Identifier: GPL-3.0-or-later
// The module's settings panel inside the host's window, in this process: the
// module loaded with dlopen as the host loads it, the host's session and window
// around it. The panel must keep working where the host puts it, and the whole
// settings form must work as a dialog. The module's program folder is this
// test's own output folder, which holds the small archive written here.

#include "common/ArchiveWriter.h"
#include "common/HostObjects.h"
#include "host/history/HistoryView.h"
#include "host/records/ExitPin.h"
#include "host/store/HostStore.h"
#include "host/window/HostSession.h"
#include "host/window/HostWindow.h"
#include "host/window/OverviewPage.h"
#include "host/window/PanelSettings.h"
#include "host/window/PlanPage.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TPanel.h"
#include "screen/TTivornMainForm.h"
#include "settings/TTivornPanelForm.h"

#include "DialogAnswers.h"
#include "WrongPassword.h"
#include "common/TestMedia.h"
#include "common/TestStores.h"
#include "host/window/ServerIndicator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

const std::string kArchive = ProgramFolder() + "/qel_Tivorn.dat";

class HostEmbedding : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ArchiveWriter()
                        .Add("qel_Tivorn.txt", "POZIOM 1\r\nA kot\r\nA pies\r\n")
                        .WriteTo(kArchive));
        QString error;
        ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
        options_.quitAfter = true; // nobody to ask for a person
        options_.person = QStringLiteral("Zofia");
        options_.dataFile = data_.filePath(QStringLiteral("host.sqlite"));
        session_ =
            std::make_unique<HostSession>(options_, module_, &host_.application, &host_.screen);
        ASSERT_TRUE(session_->Open(error)) << error.toStdString();
        session_->ShowWindow();
        panel_ = module_.Exports().getPanelAddress();
        ASSERT_NE(panel_, nullptr);
    }
    void TearDown() override {
        session_.reset();
        DeleteFile(kArchive);
    }

    template <typename W = QWidget> W* Control(const char* name) const {
        W* w = panel_->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
    }
    QString Settings() const { return PanelSettings::Capture(panel_); }

    ScopedDialogAnswerer dialogs_;
    QTemporaryDir data_;
    HostObjects host_;
    ModuleLibrary module_{TIVORN_MODULE_PATH};
    HostOptions options_;
    std::unique_ptr<HostSession> session_;
    TPanel* panel_ = nullptr;
};

TEST_F(HostEmbedding, ThePanelKeepsWorkingInTheHostWindow) {
    QWidget* form = module_.Exports().getPropFormAddress();
    ASSERT_NE(panel_->window(), form) << "embedded in the host's window";
    ASSERT_TRUE(panel_->isVisible());
    EXPECT_EQ(panel_->size(), QSize(608, 312));

    // The rules between the boxes, by real clicks.
    auto* sets = Control<QCheckBox>("TivornCkZestawy");
    auto* level = Control<QCheckBox>("TivornCkPoziom");
    auto* levelField = Control<QLineEdit>("TivornEPoziom");
    QWidget* category = Control("TivornCBKategoria");
    ASSERT_TRUE(sets && level && levelField && category);
    Click(sets);
    EXPECT_TRUE(sets->isChecked());
    EXPECT_FALSE(level->isChecked());
    EXPECT_FALSE(levelField->isEnabled());
    EXPECT_TRUE(category->isEnabled());
    Click(sets);
    EXPECT_TRUE(level->isChecked());
    EXPECT_TRUE(levelField->isEnabled());

    // The arrows step the field.
    QWidget* arrows = Control("TivornUDPoziom");
    ASSERT_TRUE(arrows);
    const QList<QToolButton*> buttons = arrows->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    QToolButton* up = buttons[0]->y() < buttons[1]->y() ? buttons[0] : buttons[1];
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(levelField->text(), QStringLiteral("2"));

    // A field is checked when it loses the focus; a bad entry is answered and undone.
    panel_->window()->activateWindow();
    levelField->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    levelField->selectAll();
    QTest::keyClicks(levelField, QStringLiteral("99"));
    dialogs_.Clear();
    Control("TivornECzasTreningu")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialogs_.Count(), 1);
    EXPECT_EQ(levelField->text(), QStringLiteral("2"));

    // Hints show where the host puts the panel.
    QWidget* hinted = nullptr;
    for (QWidget* w : panel_->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty() && w->isVisible()) hinted = w;
    ASSERT_NE(hinted, nullptr);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), hinted->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(hinted, &help);
    EXPECT_EQ(QToolTip::text(), hinted->toolTip());
    QToolTip::hideText();
}

TEST_F(HostEmbedding, TheWholeFormOpensAsADialogAndCancelPutsTheSettingsBack) {
    QWidget* form = module_.Exports().getPropFormAddress();
    const QString before = Settings();
    auto* pairs = Control<QCheckBox>("TivornCkSkojarzenia");
    ASSERT_TRUE(pairs);
    ASSERT_TRUE(pairs->isChecked());

    // Changes the hints box inside the shown form, then presses the button captioned `button`.
    auto answerWith = [&](const char* button) {
        QTimer::singleShot(0, form, [this, form, pairs, button] {
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(panel_->window(), form) << "the panel is the form's content while shown";
            Click(pairs);
            for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
                if (b->text() == QString::fromUtf8(button))
                    return QTest::mouseClick(b, Qt::LeftButton);
            ADD_FAILURE() << "no button " << button;
            static_cast<TForm*>(module_.Exports().getPropFormAddress())->Close();
        });
    };

    answerWith("&Anuluj");
    EXPECT_EQ(session_->ShowSettingsForm(), mrCancel);
    EXPECT_NE(panel_->window(), form);
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_EQ(Settings(), before);
    EXPECT_TRUE(pairs->isChecked());

    answerWith("&Zastosuj");
    EXPECT_EQ(session_->ShowSettingsForm(), mrOk);
    EXPECT_NE(panel_->window(), form);
    EXPECT_FALSE(pairs->isChecked());
    const QString applied = Settings();
    EXPECT_TRUE(applied.contains(QLatin1String("TivornCkSkojarzenia=0; ")));
    // Applied settings are the person's at once.
    HostStore store;
    ASSERT_TRUE(store.Open(options_.dataFile));
    EXPECT_EQ(store.Settings(store.FindPerson(QStringLiteral("Zofia"))->id), applied);
}

TEST_F(HostEmbedding, ChangesWithoutATrainingStayWithTheirPerson) {
    auto* ordered = Control<QCheckBox>("TivornCkUlozone");
    auto* single = Control<QCheckBox>("TivornCkPojedynczeNazwy");
    ASSERT_TRUE(ordered && single);
    const QString defaults = Settings();
    Click(ordered); // Zofia's change
    ASSERT_TRUE(ordered->isChecked());
    const QString zofia = Settings();

    // A new person starts from the module's own settings, not from Zofia's.
    ASSERT_TRUE(session_->ChoosePerson(QStringLiteral("Piotr")));
    EXPECT_EQ(session_->CurrentPerson()->name, QStringLiteral("Piotr"));
    EXPECT_EQ(Settings(), defaults);
    EXPECT_FALSE(ordered->isChecked());
    Click(single);
    const QString piotr = Settings();
    ASSERT_NE(piotr, zofia);

    ASSERT_TRUE(session_->ChoosePerson(QStringLiteral("Zofia")));
    EXPECT_EQ(Settings(), zofia);
    ASSERT_TRUE(session_->ChoosePerson(QStringLiteral("Piotr")));
    EXPECT_EQ(Settings(), piotr);

    // Closing the host keeps the last person's panel too.
    Click(single);
    const QString last = Settings();
    session_.reset();
    HostStore store;
    ASSERT_TRUE(store.Open(options_.dataFile));
    EXPECT_EQ(store.Settings(store.FindPerson(QStringLiteral("Piotr"))->id), last);
    EXPECT_EQ(store.Settings(store.FindPerson(QStringLiteral("Zofia"))->id), zofia);
    EXPECT_EQ(store.LastPerson()->name, QStringLiteral("Piotr"));
}

TEST_F(HostEmbedding, ANameLongerThanAHundredCharactersIsRefused) {
    EXPECT_FALSE(session_->ChoosePerson(QString(101, QLatin1Char('x'))));
    EXPECT_EQ(session_->CurrentPerson()->name, QStringLiteral("Zofia"));
    EXPECT_TRUE(session_->ChoosePerson(QString(100, QLatin1Char('x'))));
}

// A name that turns text around stays within itself in the status line, the
// history and the material page.
TEST_F(HostEmbedding, ANameIsShownIsolatedInTheStatusLineAndTheHistory) {
    const QString name = QChar(0x202e) + QStringLiteral("abc");
    const QString isolated = QChar(0x2068) + name + QChar(0x2069);
    ASSERT_TRUE(session_->ChoosePerson(name));
    QStringList said;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (const QLabel* label : top->findChildren<QLabel*>())
            if (label->text().contains(name)) said << label->text();
    ASSERT_EQ(said.size(), 3) << said.join('|').toStdString();
    for (const QString& text : said)
        EXPECT_TRUE(text.contains(isolated)) << text.toStdString();
}

// Counts the requests to quit the program that reach the application.
struct QuitWatch : QObject {
    QuitWatch() { qApp->installEventFilter(this); }
    ~QuitWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == qApp && event->type() == QEvent::Quit) ++quits;
        return false;
    }
    int quits = 0;
};

TEST_F(HostEmbedding, ATrainingPutsTheHostWindowAsideAndTheProgramGoesOnAfterIt) {
    QWidget* window = panel_->window();
    ASSERT_TRUE(window->isVisible());
    QWidget* exercise = module_.Exports().getExerFormAddress();
    ASSERT_NE(exercise, nullptr);
    QuitWatch watch;
    bool asideDuring = false;
    bool exerciseShown = false;
    QTimer::singleShot(100, [&] {
        asideDuring = !window->isVisible();
        exerciseShown = exercise->isVisible();
        exercise->close();
    });
    session_->RunTraining(0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(exerciseShown);
    EXPECT_TRUE(asideDuring);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(exercise->isVisible());
    EXPECT_EQ(watch.quits, 0) << "the program must outlast the exercise window";
    // The window that came back is a working one.
    auto* ordered = Control<QCheckBox>("TivornCkUlozone");
    ASSERT_TRUE(ordered);
    const bool before = ordered->isChecked();
    Click(ordered);
    EXPECT_NE(ordered->isChecked(), before);
}

TEST_F(HostEmbedding, ATrainingKeepsThePanelsSettingsInThePanelsOwnForm) {
    QWidget* exercise = module_.Exports().getExerFormAddress();
    ASSERT_NE(exercise, nullptr);
    QTimer::singleShot(100, [&] { exercise->close(); });
    session_->RunTraining(0, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(session_->ResultCount(), 1);
    // The record's text holds the read-only band as well; kept in that form, the
    // settings would differ from the panel and be written again at every close,
    // each time over the version another workstation read.
    HostStore store;
    ASSERT_TRUE(store.Open(options_.dataFile));
    EXPECT_EQ(store.Settings(store.FindPerson(QStringLiteral("Zofia"))->id).toStdString(),
              Settings().toStdString());
}

// Clicks into a field of the panel and types `text` over what it holds; the focus
// stays in the field.
void TypeInto(QLineEdit* field, const char* text) {
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, QString::fromLatin1(text));
}

// A host widget taking the focus checks the entry as another field of the panel
// would; a training started by the click then works from the restored value.
TEST_F(HostEmbedding, AnEntryIsCheckedWhenAHostWidgetTakesTheFocus) {
    QWidget* window = panel_->window();
    auto* start = static_cast<QPushButton*>(nullptr);
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Start treningu")) start = b;
    ASSERT_NE(start, nullptr);
    // The person list: a host widget that takes the focus.
    QComboBox* person = nullptr;
    for (QComboBox* box : window->findChildren<QComboBox*>())
        if (!panel_->isAncestorOf(box) && box->focusPolicy() != Qt::NoFocus && !person)
            person = box;
    ASSERT_NE(person, nullptr);
    auto* level = Control<QLineEdit>("TivornEPoziom");
    ASSERT_TRUE(level);
    auto* exercise = static_cast<TTivornMainForm*>(module_.Exports().getExerFormAddress());
    for (QWidget* host : {static_cast<QWidget*>(person), static_cast<QWidget*>(start)}) {
        SCOPED_TRACE(host->metaObject()->className());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        TypeInto(level, "13");
        dialogs_.Clear();
        bool trained = false;
        QTimer closer;
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (!exercise->isVisible()) return;
            trained = true;
            exercise->Close();
        });
        closer.start();
        QTest::mouseClick(host, Qt::LeftButton);
        ASSERT_EQ(dialogs_.Count(), 1);
        EXPECT_EQ(dialogs_.Texts()[0], AnsiString::FromUtf8("Wartość poza zakresem: 13.\n"
                                                            "Dopuszczalny zakres to: 1 - 12."));
        EXPECT_EQ(level->text(), QStringLiteral("1"));
        EXPECT_EQ(trained, host == start);
        if (trained) {
            EXPECT_EQ(exercise->engine.settings.Poziom, 0) << "level 1, never 13";
        }
    }
}

// An entry still being typed when the host starts a training is checked first;
// refused, nothing starts and the host window stays.
TEST_F(HostEmbedding, ATrainingDoesNotStartOnAnEntryTheSettingsRefuse) {
    QWidget* window = panel_->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* minutes = Control<QLineEdit>("TivornECzasTreningu");
    ASSERT_TRUE(minutes);
    auto* exercise = static_cast<TTivornMainForm*>(module_.Exports().getExerFormAddress());
    bool shown = false;
    auto closeWhenShown = [&] {
        QTimer::singleShot(100, [&] {
            shown = exercise->isVisible();
            if (shown) exercise->Close();
        });
    };

    TypeInto(minutes, "abc");
    dialogs_.Clear();
    closeWhenShown();
    EXPECT_EQ(session_->RunTraining(0, 0), -1);
    QTest::qWait(150);
    EXPECT_FALSE(shown);
    ASSERT_EQ(dialogs_.Count(), 1);
    EXPECT_EQ(dialogs_.Texts()[0],
              AnsiString::FromUtf8("Nieprawidłowa wartość: abc.\n"
                                   "Musi być wprowadzona wartość numeryczna dodatnia."));
    EXPECT_EQ(minutes->text(), QStringLiteral("30"));
    EXPECT_TRUE(window->isVisible()) << "the host window did not step aside";
    EXPECT_EQ(session_->ResultCount(), 0);

    // Still in the field, a good entry then starts the training with it.
    minutes->selectAll();
    QTest::keyClicks(minutes, QStringLiteral("45"));
    dialogs_.Clear();
    closeWhenShown();
    EXPECT_EQ(session_->RunTraining(0, 0), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs_.Count(), 0);
    EXPECT_EQ(exercise->engine.settings.CzasTreningu, 45);
    EXPECT_EQ(session_->ResultCount(), 1);
}

// Stored settings go through the panel's own checks, as typed ones do: what they
// refuse is skipped and named in their words, the thresholds keep their gap, and
// the band between them is worked out, never taken from the store.
TEST_F(HostEmbedding, RestoredSettingsPassThePanelsOwnChecks) {
    const struct {
        const char* text;
        const char* warning; // null: taken
        const char* field;
        const char* holds;
    } cases[] = {
        {"TivornEPoziom=13",
         "TivornEPoziom=13: Wartość poza zakresem: 13. Dopuszczalny zakres to: 1 - 12.",
         "TivornEPoziom", "1"},
        {"TivornEPoziom=+0012",
         "TivornEPoziom=+0012: Nieprawidłowa wartość: +0012. Musi być wprowadzona wartość "
         "numeryczna dodatnia.",
         "TivornEPoziom", "1"},
        {"TivornEPoziom=\t7", nullptr, "TivornEPoziom", "7"},
        {"TivornUDPoziom=5", nullptr, "TivornEPoziom", "5"},
        {"TivornECzasTreningu=77",
         "TivornECzasTreningu=77: Wartość poza zakresem: 77. Dopuszczalny zakres to: 5 - 60.",
         "TivornECzasTreningu", "30"},
        {"TivornUDPoziomWyzszy=abc",
         "TivornUDPoziomWyzszy=abc: Nieprawidłowa wartość: abc. Musi być wprowadzona wartość "
         "numeryczna dodatnia.",
         "TivornEPoziomWyzszy", "80"},
        // Thresholds that contradict each other: the pair the panel held stays.
        {"TivornEPoziomNizszy=85; TivornEPoziomWyzszy=15",
         "TivornEPoziomNizszy=85, TivornEPoziomWyzszy=15: wartości wykluczają się, zostają "
         "poprzednie: TivornEPoziomNizszy=60, TivornEPoziomWyzszy=80",
         "TivornEPoziomNizszy", "60"},
        {"TivornEPoziomNizszy=5; TivornEPoziomWyzszy=60; TivornUDPoziomNizszy=60; "
         "TivornUDPoziomWyzszy=80",
         "TivornEPoziomNizszy=5, TivornEPoziomWyzszy=60, TivornUDPoziomNizszy=60, "
         "TivornUDPoziomWyzszy=80: wartości wykluczają się, zostają poprzednie: "
         "TivornEPoziomNizszy=60, TivornEPoziomWyzszy=80",
         "TivornEPoziomWyzszy", "80"},
        {"TivornEPoziomNizszy=5; TivornEPoziomWyzszy=60", nullptr, "TivornEPoziomAktualny", "6-59"},
        {"TivornEPoziomNizszy=70; TivornEPoziomWyzszy=85", nullptr, "TivornEPoziomAktualny",
         "71-84"},
        {"TivornEPoziomAktualny=10-20",
         "TivornEPoziomAktualny=10-20: pole tylko do odczytu, pokazuje 60-80",
         "TivornEPoziomAktualny", "60-80"},
    };
    const QString fresh = Settings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs_.Clear();
        const QStringList warnings = PanelSettings::Restore(panel_, QString::fromUtf8(c.text));
        if (c.warning == nullptr) {
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        } else {
            ASSERT_EQ(warnings.size(), 1);
            EXPECT_EQ(warnings[0].toStdString(), c.warning);
        }
        EXPECT_EQ(Control<QLineEdit>(c.field)->text().toStdString(), c.holds);
        EXPECT_EQ(dialogs_.Count(), 0) << "a restore shows no box";
        // The next case starts from the panel as it was built.
        ASSERT_TRUE(PanelSettings::Restore(panel_, fresh).isEmpty());
        Control<QLineEdit>("TivornEPoziomAktualny")->setText(QStringLiteral("60-80"));
    }
    EXPECT_FALSE(fresh.contains(QLatin1String("Aktualny"))) << "the band is not a setting";
}

// A run that starts a training at once shows the exercise first and the host's
// window only after it. The history is read when its page is first shown, with
// the training just stored; a later training comes into it as one more row.
TEST_F(HostEmbedding, ATrainingStartedAtOnceComesFirstAndTheHistoryIsReadWhenShown) {
    session_.reset();
    QString error;
    ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    HostOptions options = options_;
    options.start = true;
    session_ = std::make_unique<HostSession>(options, module_, &host_.application, &host_.screen);
    ASSERT_TRUE(session_->Open(error)) << error.toStdString();
    panel_ = module_.Exports().getPanelAddress();
    auto* window = qobject_cast<HostWindow*>(panel_->window());
    ASSERT_NE(window, nullptr);
    QWidget* exercise = module_.Exports().getExerFormAddress();
    ASSERT_NE(exercise, nullptr);
    bool hostDuring = true;
    bool exerciseShown = false;
    QTimer::singleShot(300, [&] {
        hostDuring = window->isVisible();
        exerciseShown = exercise->isVisible();
        exercise->close();
    });
    session_->RunTraining(0, 0);
    EXPECT_TRUE(exerciseShown);
    EXPECT_FALSE(hostDuring) << "a host window the patient never sees was shown first";
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(session_->ResultCount(), 1);
    HistoryView* history = window->History();
    EXPECT_FALSE(history->Loaded()) << "the history was read for a training";
    window->ShowHistoryPage(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(history->Loaded());
    EXPECT_EQ(history->Count(), 1);
    auto* table = history->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    QSignalSpy resets(table->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(table->model(), &QAbstractItemModel::rowsInserted);
    QTimer::singleShot(300, [&] { exercise->close(); });
    session_->RunTraining(0, 0);
    ASSERT_EQ(session_->ResultCount(), 2);
    EXPECT_EQ(history->Count(), 2);
    EXPECT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(resets.count(), 0) << "the history was read again";
}

// This test's folder holds no chart library: the history says so, and nothing breaks.
TEST_F(HostEmbedding, AHistoryWithoutItsChartLibrarySaysWhy) {
    HistoryView view;
    view.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.ChartProblem().isEmpty());
    QTemporaryDir dir;
    EXPECT_FALSE(view.ExportChart(dir.filePath(QStringLiteral("c.png"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("c.png"))));
    ASSERT_TRUE(view.ExportTable(dir.filePath(QStringLiteral("t.csv"))));
    bool said = false;
    for (const QLabel* label : view.findChildren<QLabel*>())
        said |= label->text().contains(view.ChartProblem());
    EXPECT_TRUE(said);
}

TEST_F(HostEmbedding, AnInteractiveStartWithNobodyKnownAsksWhoTrains) {
    session_.reset();
    QString error;
    ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    HostOptions options; // a person at the screen, nothing given on the command line
    options.dataFile = data_.filePath(QStringLiteral("fresh.sqlite"));
    session_ = std::make_unique<HostSession>(options, module_, &host_.application, &host_.screen);
    ASSERT_TRUE(session_->Open(error)) << error.toStdString();
    EXPECT_FALSE(session_->CurrentPerson());
    AnswerDialogs(
        {{QStringLiteral("&Dodaj"), {QStringLiteral("Marta Wiśniewska"), QStringLiteral("K/17")}}});
    session_->ShowWindow();
    ASSERT_TRUE(session_->CurrentPerson());
    EXPECT_EQ(session_->CurrentPerson()->name, QStringLiteral("Marta Wiśniewska"));
    HostStore store;
    ASSERT_TRUE(store.Open(options.dataFile));
    ASSERT_EQ(store.People().size(), 1);
    EXPECT_EQ(store.People()[0].identifier, QStringLiteral("K/17"));
    EXPECT_EQ(store.LastPerson()->name, QStringLiteral("Marta Wiśniewska"));
}

// This test's archive holds no pictures: the module logs them as missing at
// start, and the host says so before a training and after it.
TEST_F(HostEmbedding, WhatTheArchiveLacksIsShownBeforeAndAfterATraining) {
    auto status = [&] {
        QString text;
        for (const QLabel* label : panel_->window()->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("brakujących zasobów"))) text = label->text();
        return text;
    };
    const QString before = status();
    EXPECT_TRUE(before.contains(QStringLiteral("Poziom: 1 1: fot\\kot.jpg\nPoziom: 1 2: "
                                               "fot\\pies.jpg")))
        << before.toStdString();
    QWidget* exercise = module_.Exports().getExerFormAddress();
    ASSERT_NE(exercise, nullptr);
    QTimer::singleShot(100, [&] { exercise->close(); });
    session_->RunTraining(0, 0);
    const QString after = status();
    EXPECT_TRUE(after.startsWith(QStringLiteral("Trening 1 zakończony"))) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("fot\\pies.jpg"))) << after.toStdString();
}

// The archive holds level 1 only: a training on level 2 ends at once, and the
// host says why after it.
TEST_F(HostEmbedding, ATrainingOnALevelTheArchiveLacksIsExplainedAfterIt) {
    auto* level = Control<QLineEdit>("TivornEPoziom");
    ASSERT_TRUE(level);
    level->setText(QStringLiteral("2"));
    QWidget* exercise = module_.Exports().getExerFormAddress();
    ASSERT_NE(exercise, nullptr);
    bool ended = false;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (const QLabel* label : exercise->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QStringLiteral("KONIEC TRENINGU"))
                ended = true;
        if (ended) exercise->close();
    });
    closer.start();
    QTimer::singleShot(15000, [&] { exercise->close(); });
    session_->RunTraining(0, 0);
    EXPECT_TRUE(ended);
    QString status;
    for (const QLabel* label : panel_->window()->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Trening 1"))) status = label->text();
    EXPECT_TRUE(status.contains(QStringLiteral("\nPoziom 2 nie ma wyrazów w archiwum. Proszę "
                                               "wybrać inny poziom lub zestaw.")))
        << status.toStdString();
}

} // namespace

namespace {

TEST_F(HostEmbedding, AStoreThatCannotBeWrittenIsShownAndSaidAtStart) {
    session_.reset();
    {
        HostStore store;
        ASSERT_TRUE(store.Open(options_.dataFile));
        const Person zofia = *store.FindPerson(QStringLiteral("Zofia"));
        ASSERT_TRUE(store.SetSettings(zofia.id, QStringLiteral("TivornUDCzasTreningu=45; ")));
        TrainingRecord r;
        r.received = QDateTime::currentDateTime();
        ASSERT_EQ(store.AddTraining(zofia.id, r), StoreOutcome::Stored);
    }
    ASSERT_TRUE(QFile::setPermissions(options_.dataFile, QFile::ReadOwner | QFile::ReadGroup));
    QString error;
    ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    HostOptions options = options_;
    options.person.clear(); // the last person, as at any start
    session_ = std::make_unique<HostSession>(options, module_, &host_.application, &host_.screen);
    ASSERT_TRUE(session_->Open(error)) << error.toStdString();
    session_->ShowWindow();
    panel_ = module_.Exports().getPanelAddress();
    // The person, their settings and their history are there ...
    ASSERT_TRUE(session_->CurrentPerson());
    EXPECT_EQ(session_->CurrentPerson()->name, QStringLiteral("Zofia"));
    EXPECT_TRUE(Settings().contains(QLatin1String("TivornUDCzasTreningu=45; ")))
        << Settings().toStdString();
    // ... and the window says before any training that nothing new is stored, and why.
    QStringList said;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (const QLabel* label : top->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(QLatin1String("tylko do odczytu")))
                said << label->text();
    ASSERT_FALSE(said.filter(QStringLiteral("tylko do odczytu")).isEmpty())
        << said.join('|').toStdString();
    EXPECT_TRUE(said.filter(QStringLiteral("tylko do odczytu"))[0].contains(
        QStringLiteral("nie są zapisywane")));
    // The status line too, beside the settings restored.
    EXPECT_EQ(said.filter(QStringLiteral("Ustawienia osoby")).size(), 1)
        << said.join('|').toStdString();
}

// The password given in `passFile`, as a therapist would type it.
QString PasswordIn(const QString& passFile) {
    QFile file(passFile);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll().trimmed()).section(QLatin1Char(':'), -1);
}

TEST_F(HostEmbedding, TheServerLineSaysTheConnectionAndReconnectingAsksThePasswordAgain) {
    if (!TestStores::HasServer()) GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
    session_.reset();
    TestStores stores(TestStores::Engine::PostgreSQL);
    const QString db = stores.New(QStringLiteral("window"));
    auto refused = std::make_unique<WrongPassword>(stores.PassFile());
    QString error;
    ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    HostOptions options = options_;
    options.quitAfter = false; // a therapist at the screen
    options.dataFile = db;
    session_ = std::make_unique<HostSession>(options, module_, &host_.application, &host_.screen);
    // libpq's password refused, the one typed too.
    AnswerDialogs({{QStringLiteral("OK"), {QStringLiteral("not-this-one")}}});
    ASSERT_TRUE(session_->Open(error)) << error.toStdString();
    session_->ShowWindow();
    ServerIndicator* line = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = top->findChild<ServerIndicator*>()) line = found;
    ASSERT_NE(line, nullptr);
    auto waitFor = [&](const char* text) {
        for (int i = 0; i < 400 && !line->Text().startsWith(QString::fromUtf8(text)); ++i)
            QTest::qWait(50);
        return line->Text();
    };
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(waitFor("Logowanie odrzucone").startsWith(QStringLiteral("Logowanie odrzucone")))
        << line->Text().toStdString();

    // Połącz ponownie asks the password again; the right one connects.
    refused.reset();
    AnswerDialogs({{QStringLiteral("OK"), {PasswordIn(stores.PassFile())}}});
    QToolButton* again = nullptr;
    for (QToolButton* b : line->findChildren<QToolButton*>())
        if (b->text() == QStringLiteral("Połącz ponownie")) again = b;
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->isVisible());
    again->click();
    EXPECT_EQ(waitFor("Serwer: połączono"), QStringLiteral("Serwer: połączono"));
    EXPECT_FALSE(again->isVisible());
    // Connected again: a person chosen now is on the server at once; the one of
    // the start, whose settings could not be read, is not written over them.
    ASSERT_TRUE(session_->ChoosePerson(QStringLiteral("Ewa")));
    EXPECT_EQ(
        TestStores::Query(db, QStringLiteral("SELECT count(*) FROM person WHERE name = 'Ewa'"))
            .toInt(),
        1);
    session_.reset();
    EXPECT_EQ(TestStores::Query(db, QStringLiteral("SELECT count(*) FROM person WHERE name = "
                                                   "'Zofia' AND settings <> ''"))
                  .toInt(),
              0);
}

TEST_F(HostEmbedding, RowsTheServerRefusedAreShownWhileItAnswers) {
    if (!TestStores::HasServer()) GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
    session_.reset();
    TestStores stores(TestStores::Engine::PostgreSQL);
    const QString db = stores.New(QStringLiteral("refused"));
    {
        // The journal the session uses: the user's own.
        HostStore store;
        ASSERT_TRUE(store.Open(db));
        const auto zofia = store.AddPerson(QStringLiteral("Zofia"), QString(), nullptr);
        TrainingRecord r;
        r.received = QDateTime::currentDateTime();
        r.props = QStringLiteral("a") + QChar(0);
        ASSERT_EQ(store.AddTraining(zofia->id, r), StoreOutcome::Journaled);
        ASSERT_EQ(store.SetAside(), 1);
    }
    QString error;
    ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    HostOptions options = options_;
    options.dataFile = db;
    session_ = std::make_unique<HostSession>(options, module_, &host_.application, &host_.screen);
    ASSERT_TRUE(session_->Open(error)) << error.toStdString();
    session_->ShowWindow();
    QStringList said;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (const QLabel* label : top->findChildren<QLabel*>())
            if (label->isVisible()) said << label->text();
    // Said once: in the line under the server's, not again in the status line.
    EXPECT_EQ(said.filter(QStringLiteral("1 zapis odrzucony przez serwer")).size(), 1)
        << said.join('|').toStdString();
    EXPECT_FALSE(said.filter(QStringLiteral("Serwer: połączono")).isEmpty())
        << said.join('|').toStdString();
}

// What the windows' visible labels say.
QStringList Said() {
    QStringList said;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (const QLabel* label : top->findChildren<QLabel*>())
            if (label->isVisible()) said << label->text();
    return said;
}

// A PostgreSQL server of the test's own, which the test stops (and which is
// gone afterwards); its variables under kAwayPrefix, as TestStores reads them.
constexpr const char* kAwayPrefix = "TIVORN_TEST_PG_AWAY";
struct OwnServer {
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/pg");
    bool Start() {
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
        QProcess p;
        p.start(QStringLiteral(PG_CLUSTER_SCRIPT),
                {QStringLiteral("start"), folder, QString::fromLatin1(kAwayPrefix)});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return false;
        for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
            const QByteArray assignment = line.mid(line.indexOf(' ') + 1);
            const int eq = assignment.indexOf('=');
            if (line.startsWith("export ") && eq > 0)
                qputenv(assignment.left(eq).constData(), assignment.mid(eq + 1));
        }
        return true;
    }
    bool Pause() {
        return QProcess::execute(QStringLiteral(PG_CLUSTER_SCRIPT),
                                 {QStringLiteral("pause"), folder}) == 0;
    }
    ~OwnServer() {
        QProcess::execute(QStringLiteral(PG_CLUSTER_SCRIPT), {QStringLiteral("stop"), folder});
    }
};

TEST_F(HostEmbedding, AServerAwayAtTheStartIsSaidForTheHistoryAndTheSettings) {
    if (!TestStores::HasServer()) GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
    session_.reset();
    OwnServer server;
    ASSERT_TRUE(server.Start());
    const QByteArray passFile = qgetenv("PGPASSFILE");
    const auto restore = qScopeGuard([&] { qputenv("PGPASSFILE", passFile); });
    TestStores stores(TestStores::Engine::PostgreSQL, kAwayPrefix);
    qputenv("PGPASSFILE", QFile::encodeName(stores.PassFile()));
    const QString db = stores.New(QStringLiteral("away"));
    {
        HostStore store;
        store.SetJournalPath(stores.Folder() + QStringLiteral("/filled.sqlite"));
        ASSERT_TRUE(store.Open(db)) << store.Problem().toStdString();
        const auto zofia = store.AddPerson(QStringLiteral("Zofia Nowak"), QString(), nullptr);
        ASSERT_TRUE(zofia);
        ASSERT_TRUE(store.SetSettings(zofia->id, QStringLiteral("TivornUDCzasTreningu=45; ")));
        for (int i = 0; i < 2; ++i) {
            TrainingRecord r;
            r.received = QDateTime::currentDateTime();
            ASSERT_EQ(store.AddTraining(zofia->id, r), StoreOutcome::Stored);
        }
    }
    ASSERT_TRUE(server.Pause());

    QString error;
    ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    HostOptions options = options_;
    options.dataFile = db;
    options.person = QStringLiteral("Zofia Nowak");
    session_ = std::make_unique<HostSession>(options, module_, &host_.application, &host_.screen);
    ASSERT_TRUE(session_->Open(error)) << error.toStdString();
    session_->ShowWindow();
    HostWindow* hostWindow = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<HostWindow*>(top)) hostWindow = w;
    ASSERT_NE(hostWindow, nullptr);
    // The status line: the settings were not read, not that they are the initial ones.
    QStringList said = Said();
    EXPECT_FALSE(said.filter(QStringLiteral("nie udało się odczytać ustawień tej osoby z serwera"))
                     .isEmpty())
        << said.join('|').toStdString();
    EXPECT_TRUE(said.filter(QStringLiteral("ustawienia początkowe")).isEmpty())
        << said.join('|').toStdString();
    // The server's words once, beside its indicator; the status line keeps its own.
    EXPECT_EQ(said.filter(QStringLiteral("Serwer bazy danych nie odpowiada")).size(), 1)
        << said.join('|').toStdString();
    EXPECT_EQ(said.filter(QStringLiteral("Nowe wyniki będą zapisywane lokalnie")).size(), 1)
        << said.join('|').toStdString();
    // The history page as a therapist opens it: not read, never "no trainings".
    hostWindow->ShowHistoryPage(true);
    QCoreApplication::processEvents();
    said = Said();
    const QString notRead = QStringLiteral("Nie udało się odczytać historii osoby");
    EXPECT_FALSE(said.filter(notRead).isEmpty()) << said.join('|').toStdString();
    EXPECT_TRUE(said.filter(QStringLiteral("nie ma jeszcze")).isEmpty())
        << said.join('|').toStdString();

    // A training of this run is shown, still with what could not be read.
    hostWindow->ShowHistoryPage(false);
    QWidget* exercise = module_.Exports().getExerFormAddress();
    ASSERT_NE(exercise, nullptr);
    QTimer::singleShot(100, [&] { exercise->close(); });
    session_->RunTraining(0, 0);
    hostWindow->ShowHistoryPage(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(hostWindow->History()->Count(), 1);
    said = Said();
    EXPECT_FALSE(said.filter(QStringLiteral("Treningi: ")).filter(notRead).isEmpty())
        << said.join('|').toStdString();
    session_.reset();
}

TEST_F(HostEmbedding, TheStatusLineSaysTheServerHasTheRecordOnceItIsSent) {
    if (!TestStores::HasServer()) GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
    session_.reset();
    TestStores stores(TestStores::Engine::PostgreSQL);
    const QString db = stores.New(QStringLiteral("delivered"));
    QString error;
    ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    HostOptions options = options_;
    options.dataFile = db;
    session_ = std::make_unique<HostSession>(options, module_, &host_.application, &host_.screen);
    ASSERT_TRUE(session_->Open(error)) << error.toStdString();
    session_->ShowWindow();
    QWidget* exercise = module_.Exports().getExerFormAddress();
    ASSERT_NE(exercise, nullptr);
    QTimer::singleShot(100, [&] { exercise->close(); });
    session_->RunTraining(0, 0);
    ASSERT_EQ(session_->ResultCount(), 1);
    const QString onServer = QStringLiteral("Trening 1 zakończony. Wynik zapisano na serwerze.");
    for (int i = 0; i < 400 && Said().filter(onServer).isEmpty(); ++i)
        QTest::qWait(50);
    const QStringList said = Said();
    EXPECT_FALSE(said.filter(onServer).isEmpty()) << said.join('|').toStdString();
    EXPECT_TRUE(said.filter(QStringLiteral("zostanie wysłany")).isEmpty())
        << said.join('|').toStdString();
    EXPECT_EQ(TestStores::Query(db, QStringLiteral("SELECT count(*) FROM training")).toInt(), 1);
}

} // namespace

namespace {

// The words of a level the module has open now, as its engine loaded them.
QStringList LevelWords(const ModuleLibrary& module, int level = 0) {
    QStringList words;
    auto* form = reinterpret_cast<TTivornMainForm*>(module.Exports().getExerFormAddress());
    if (form == nullptr) return words;
    for (int i = 0; i < form->engine.levels.PairCount(level); ++i)
        words << QString::fromStdString(form->engine.levels.GetPair(i, level).first.ToUtf8());
    return words;
}

// A training closed as soon as it shows; the exercise form is the one of that training.
void TrainBriefly(HostSession& session, const ModuleLibrary& module) {
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* exercise = module.Exports().getExerFormAddress();
            exercise && exercise->isVisible())
            exercise->close();
    });
    closer.start();
    session.RunTraining(0, 0);
}

QByteArray Jpeg() {
    const std::string jpeg = MakeJpeg(64, 48);
    return QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
}

// The person who trains practises their own material, built over the default
// archive; a person without it the default one, also after someone with it.
TEST_F(HostEmbedding, EachPersonTrainsOnTheirOwnMaterialOrTheDefault) {
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    ASSERT_TRUE(QFile::remove(QString::fromStdString(kArchive)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TIVORN_DEMO_ARCHIVE), QString::fromStdString(kArchive)));
    const QList<MaterialItem> kitchen{{0, QStringLiteral("mama"), QString(), Jpeg()},
                                      {0, QStringLiteral("tata"), QString(), Jpeg()},
                                      {0, QStringLiteral("Burek"), QString(), Jpeg()},
                                      {0, QStringLiteral("żółw"), QString(), Jpeg()}};
    QList<MaterialItem> tooLong = kitchen;
    tooLong[0].word = QString(26, QLatin1Char('m'));
    {
        HostStore store;
        ASSERT_TRUE(store.Open(options_.dataFile));
        const auto zofia = store.FindPerson(QStringLiteral("Zofia"));
        ASSERT_TRUE(zofia);
        ASSERT_TRUE(store.SetMaterial(zofia->id, kitchen));
        const auto ewa = store.AddPerson(QStringLiteral("Ewa"), QString(), nullptr);
        ASSERT_TRUE(ewa && store.SetMaterial(ewa->id, tooLong));
        ASSERT_TRUE(store.AddPerson(QStringLiteral("Piotr"), QString(), nullptr));
    }
    const QStringList own{QStringLiteral("mama"), QStringLiteral("tata"), QStringLiteral("Burek"),
                          QStringLiteral("żółw")};
    // The panel is the module's: another one after the module is opened again.
    QWidget* window = panel_->window();
    auto status = [&] {
        QString text;
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Trening "))) text = label->text();
        return text;
    };

    TrainBriefly(*session_, module_);
    EXPECT_EQ(LevelWords(module_), own);
    ASSERT_TRUE(session_->ChoosePerson(QStringLiteral("Piotr")));
    TrainBriefly(*session_, module_);
    const QStringList standard = LevelWords(module_);
    EXPECT_FALSE(standard.isEmpty());
    EXPECT_FALSE(standard.contains(QStringLiteral("Burek")));
    ASSERT_TRUE(session_->ChoosePerson(QStringLiteral("Zofia")));
    TrainBriefly(*session_, module_);
    EXPECT_EQ(LevelWords(module_), own);
    EXPECT_EQ(session_->ResultCount(), 3);
    // The panel that came back is the working one of the module opened now.
    EXPECT_EQ(static_cast<QWidget*>(module_.Exports().getPanelAddress())->window(), window);

    // Material that the check refuses: the default, and the therapist told why.
    ASSERT_TRUE(session_->ChoosePerson(QStringLiteral("Ewa")));
    TrainBriefly(*session_, module_);
    EXPECT_EQ(LevelWords(module_), standard);
    EXPECT_TRUE(status().contains(QStringLiteral("Materiału własnego nie można użyć: ")))
        << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("jest dłuższe niż 25 znaków")))
        << status().toStdString();
    EXPECT_TRUE(status().endsWith(QStringLiteral("Ćwiczenie korzysta z materiału domyślnego.")))
        << status().toStdString();
    EXPECT_EQ(session_->ResultCount(), 4);
    qunsetenv("XDG_CACHE_HOME");
}

// Podgląd: the chosen level with the person's material, its record stored
// nowhere and the panel as it was.
TEST_F(HostEmbedding, APreviewShowsTheMaterialAndStoresNothing) {
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    ASSERT_TRUE(QFile::remove(QString::fromStdString(kArchive)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TIVORN_DEMO_ARCHIVE), QString::fromStdString(kArchive)));
    QList<MaterialItem> street;
    for (const char* word : {"sklep", "kiosk", "przystanek", "apteka"})
        street.append({3, QString::fromUtf8(word), QString(), Jpeg()});
    HostStore store;
    ASSERT_TRUE(store.Open(options_.dataFile));
    const auto zofia = store.FindPerson(QStringLiteral("Zofia"));
    ASSERT_TRUE(zofia && store.SetMaterial(zofia->id, street));
    const QString before = Settings();
    QStringList words;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* window = module_.Exports().getExerFormAddress();
        if (window == nullptr || !window->isVisible()) return;
        words = LevelWords(module_, 3);
        // The level the training reads from the panel.
        const QWidget* panel = module_.Exports().getPanelAddress();
        if (const auto* level = panel->findChild<QLineEdit*>(QStringLiteral("TivornEPoziom")))
            words << level->text();
        window->close();
    });
    closer.start();
    EXPECT_EQ(session_->Preview(3), 0);
    EXPECT_EQ(words, (QStringList{QStringLiteral("sklep"), QStringLiteral("kiosk"),
                                  QStringLiteral("przystanek"), QStringLiteral("apteka"),
                                  QStringLiteral("4")}));
    EXPECT_EQ(session_->ResultCount(), 0);
    EXPECT_TRUE(store.Trainings(zofia->id).isEmpty());
    panel_ = module_.Exports().getPanelAddress();
    EXPECT_EQ(Settings(), before);
    qunsetenv("XDG_CACHE_HOME");
}

// The therapist sets the plan on the person's page: it takes the panel's
// settings of that moment, and the PIN only as its digest.
TEST_F(HostEmbedding, APlanSavedOnThePersonsPageKeepsThePanelsSettingsAndThePinsDigest) {
    HostWindow* window = qobject_cast<HostWindow*>(panel_->window());
    ASSERT_NE(window, nullptr);
    PlanPage* page = window->Plan();
    window->findChild<QTabWidget*>()->setCurrentWidget(page);
    QApplication::processEvents();
    page->findChild<QSpinBox*>(QStringLiteral("planAim"))->setValue(90);
    auto* pin = page->findChild<QLineEdit*>(QStringLiteral("planPin"));
    auto* save = page->findChild<QPushButton*>(QStringLiteral("planSave"));
    ASSERT_TRUE(pin && save);
    QTest::keyClicks(pin, QStringLiteral("1357"));
    save->click(); // not repeated: refused
    HostStore store;
    ASSERT_TRUE(store.Open(options_.dataFile));
    const qint64 id = store.FindPerson(QStringLiteral("Zofia"))->id;
    EXPECT_EQ(store.Plan(id).weeklyAim, 0);

    const QList<QLineEdit*> pins = page->findChildren<QLineEdit*>();
    for (QLineEdit* field : pins)
        if (field->echoMode() == QLineEdit::Password && field != pin)
            QTest::keyClicks(field, QStringLiteral("1357"));
    const QString settings = Settings();
    save->click();
    const PracticePlan plan = store.Plan(id);
    EXPECT_EQ(plan.weeklyAim, 90);
    EXPECT_EQ(plan.settings, settings);
    EXPECT_TRUE(ExitPin::Matches(QStringLiteral("1357"), plan.pin));
    EXPECT_TRUE(plan.pin.startsWith(QStringLiteral("pbkdf2-sha256$"))) << plan.pin.toStdString();
}

} // namespace

namespace {

// Pacjenci: everyone in the store, filtered by name; a double-click on a row
// makes that person the one training and shows their history.
TEST_F(HostEmbedding, TheOverviewListsEveryoneAndADoubleClickOpensThePerson) {
    HostWindow* window = qobject_cast<HostWindow*>(panel_->window());
    ASSERT_NE(window, nullptr);
    {
        HostStore store;
        ASSERT_TRUE(store.Open(options_.dataFile));
        ASSERT_TRUE(store.AddPerson(QStringLiteral("Bogdan"), QString(), nullptr));
    }
    OverviewPage* page = window->Overview();
    window->ShowPage(page);
    QApplication::processEvents();
    QTableView* table = page->Table();
    ASSERT_EQ(table->model()->rowCount(), 2);
    auto* filter = page->findChild<QLineEdit*>(QStringLiteral("overviewFilter"));
    ASSERT_NE(filter, nullptr);
    QTest::keyClicks(filter, QStringLiteral("bog"));
    ASSERT_EQ(table->model()->rowCount(), 1);
    const QModelIndex row = table->model()->index(0, 0);
    EXPECT_EQ(row.data().toString(), QStringLiteral("Bogdan"));
    const QPoint at = table->visualRect(row).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    ASSERT_TRUE(session_->CurrentPerson());
    EXPECT_EQ(session_->CurrentPerson()->name, QStringLiteral("Bogdan"));
    EXPECT_TRUE(window->History()->isVisible());
}

} // namespace
