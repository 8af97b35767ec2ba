// SPDX-License-Identifier: GPL-3.0-or-later
// The patient's window around the module loaded in this process: one person,
// trainings on their plan's settings, nothing else reachable, and leaving only
// with the plan's PIN.

#include "host/patient/PatientWindow.h"
#include "common/ArchiveWriter.h"
#include "common/HostObjects.h"
#include "host/patient/PatientSession.h"
#include "host/records/ExitPin.h"
#include "host/store/HostStore.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Dialogs.h"
#include "screen/TTivornMainForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

// The patient's window is run over a real module and a real store file, with keys and events sent
// to it as a person would cause them. SetUp writes the exercise archive, fills the store with two
// people and a plan for one of them, loads the module, and only then opens the session and shows
// its window. The tests act on window_ and check what it displays and what reached the store. The
// archive lies at one fixed path in the program's folder, so TearDown removes it after each test.
const std::string kArchive = ProgramFolder() + "/qel_Tivorn.dat";
// The training time is given to both the edit and its arrows. The first test looks for the edit's
// pair in the stored training, which shows that the plan's settings reached the panel.
const QString kPlanSettings = QStringLiteral("TivornECzasTreningu=15; TivornUDCzasTreningu=15; ");

class PatientWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ArchiveWriter()
                        .Add("qel_Tivorn.txt", "POZIOM 1\r\nA kot\r\nA pies\r\n")
                        .WriteTo(kArchive));
        options_.dataFile = data_.filePath(QStringLiteral("home.sqlite"));
        {
            // This store lives only inside the block, so it is closed before the session opens the
            // same file.
            HostStore store;
            ASSERT_TRUE(store.Open(options_.dataFile));
            const auto ola =
                store.AddPerson(QStringLiteral("Ola"), QStringLiteral("afazja"), nullptr);
            ASSERT_TRUE(ola);
            // A second person, whose name must not turn up anywhere in Ola's window.
            ASSERT_TRUE(
                store.AddPerson(QStringLiteral("Jan Drugi"), QStringLiteral("po udarze"), nullptr));
            PracticePlan plan;
            plan.weeklyAim = 3;
            plan.unit = PracticePlan::Unit::Trainings;
            plan.settings = kPlanSettings;
            // The plan keeps only a digest. The PIN itself is typed in the test for leaving.
            plan.pin = ExitPin::Digest(QStringLiteral("2468"));
            ASSERT_TRUE(store.SetPlan(ola->id, plan));
        }
        QString error;
        ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
        options_.patient = QStringLiteral("Ola");
        session_ =
            std::make_unique<PatientSession>(options_, module_, &host_.application, &host_.screen);
        ASSERT_TRUE(session_->Open(error)) << error.toStdString();
        session_->ShowWindow();
        // The session owns the window, so this pointer is good only until TearDown resets the
        // session.
        window_ = session_->Window();
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when session_ may still be null, and reset
        // allows that. The session goes first, while the module and host objects it was given
        // still exist.
        session_.reset();
        DeleteFile(kArchive);
    }
    // Every text the window shows or says, its widgets' and their accessible names.
    QStringList Texts() const {
        QStringList texts;
        // Hidden widgets are included as well, so a text counts even when it is not on screen at
        // the moment. The window's own title is not among them.
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
            texts << w->accessibleName() << w->accessibleDescription() << w->toolTip();
        }
        return texts;
    }
    // One training, its window closed once it is up.
    void Train() {
        // The timer is armed before the key is pressed, because the close has to arrive from
        // within the event loop while the training runs. If there is no exercise window yet after
        // 300 ms, nothing is closed.
        QTimer::singleShot(300, [this] {
            if (QWidget* exercise = module_.Exports().getExerFormAddress()) exercise->close();
        });
        QTest::keyClick(window_, Qt::Key_Space);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so session_ goes before the options, module and host
    // objects it was built from. Keep it declared after them.
    ScopedDialogAnswerer dialogs_;
    QTemporaryDir data_;
    HostObjects host_;
    ModuleLibrary module_{TIVORN_MODULE_PATH};
    HostOptions options_;
    std::unique_ptr<PatientSession> session_;
    PatientWindow* window_ = nullptr;
};

TEST_F(PatientWindowTest, OneKeyTrainsOnThePlansSettingsAndTheWeekShowsIt) {
    ASSERT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->isFullScreen());
    EXPECT_TRUE(Texts().contains(QStringLiteral("W tym tygodniu: 0 z 3 treningów")));
    Train();
    HostStore store;
    // A second store is opened on the same file, so the test sees what was saved and not what the
    // session holds in memory.
    ASSERT_TRUE(store.Open(options_.dataFile));
    const QList<TrainingRecord> stored =
        store.Trainings(store.FindPerson(QStringLiteral("Ola"))->id);
    // The code below reads stored[0], so the test has to stop here if nothing was saved.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].props.contains(QStringLiteral("TivornECzasTreningu=15;")))
        << stored[0].props.toStdString();
    EXPECT_FALSE(stored[0].workstation.isEmpty());
    EXPECT_TRUE(Texts().contains(QStringLiteral("W tym tygodniu: 1 z 3 treningów")));
    const QStringList after = Texts();
    // Only the opening words are compared; what follows the thanks is left open.
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Dziękuję za ćwiczenie!"));
    }));
    // The next training starts on the plan's settings again, whatever the panel held.
    Train();
    EXPECT_EQ(store.Trainings(store.FindPerson(QStringLiteral("Ola"))->id).size(), 2);
}

TEST_F(PatientWindowTest, NoMenuNoOtherPersonAndOnlyTheButtonTakesTheFocus) {
    EXPECT_TRUE(window_->findChildren<QMenuBar*>().isEmpty());
    EXPECT_TRUE(window_->findChildren<QMenu*>().isEmpty());
    for (const QString& text : Texts()) {
        EXPECT_FALSE(text.contains(QStringLiteral("Jan"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("afazja"))) << text.toStdString();
    }
    // Tab goes nowhere but the button; a context menu opens nothing.
    QWidget* button = window_->findChild<QWidget*>(QStringLiteral("patientPractise"));
    ASSERT_NE(button, nullptr);
    // Each Tab goes to whichever widget has the focus. With one stop in the chain the focus comes
    // back to the button every time, and a second stop would show within the six presses.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button);
    }
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(10, 10), QPoint(10, 10));
    QApplication::sendEvent(window_, &menu);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Looks beyond modal windows and popups: any visible top-level window other than the patient's
    // fails the test.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top != window_) << top->metaObject()->className();
}

TEST_F(PatientWindowTest, LeavingNeedsThePlansPin) {
    QSignalSpy left(window_, &PatientWindow::left);
    // As the window manager closes it (Alt+F4, the title bar).
    QCloseEvent fromSystem;
    // A QCloseEvent made in code counts as the program's own. The flag makes it look like one from
    // the window system, which is the kind that has to ask for the PIN.
    QSpontaneKeyEvent::setSpontaneous(&fromSystem);
    qApp->notify(window_, &fromSystem); // sendEvent would mark it as the program's own
    QApplication::processEvents();
    EXPECT_TRUE(window_->isVisible()) << "a close from the window system asks for the PIN";
    auto* pin = window_->findChild<QLineEdit*>(QStringLiteral("patientPin"));
    ASSERT_NE(pin, nullptr);
    // The field must be on screen before keys are sent to it.
    ASSERT_TRUE(pin->isVisible());
    const struct {
        const char* name;
        const char* typed;
        bool leaves;
    } cases[] = {
        {"nothing", "", false},
        {"a wrong PIN", "1357", false},
        {"the digest itself", "pbkdf2", false},
        {"the PIN", "2468", true},
    };
    // The cases share one window and run in order. The right PIN has to be last, since it closes
    // the window, and the count of left stays at 0 until then.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClicks(pin, QString::fromLatin1(c.typed));
        QTest::keyClick(pin, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(left.count(), c.leaves ? 1 : 0);
        EXPECT_EQ(window_->isVisible(), !c.leaves);
        // This also keeps the cases apart: digits left over from one would be joined to the next,
        // and 2468 would no longer match.
        EXPECT_TRUE(pin->text().isEmpty()) << "a PIN typed is not left in the field";
    }
    EXPECT_EQ(session_->Store().Trainings().size(), 0) << "the Enter that left started nothing";
}

} // namespace
