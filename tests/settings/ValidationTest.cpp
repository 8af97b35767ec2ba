// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Dialogs.h"
#include "settings/PanelFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

namespace {

using FieldRef = QPointer<TEdit> CBasePanelCont::*;

class Validation : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        ShowActive();
        // The reaction-time row is off at first; its field is checked once it is on.
        form_->CkCzasReakcji->SetChecked(true);
        answerer_.SetResponder([this](const DialogRequest& request) {
            shown_.push_back(request);
            textWhileShown_.push_back(focused_ ? focused_->Text() : AnsiString());
            return mrCancel;
        });
    }

    /// Clicks into `field`, replaces its text by typing, then clicks into the read-only
    /// band field, so the focus really leaves it.
    void Type(TEdit* field, const std::string& utf8) {
        focused_ = field;
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromUtf8(utf8));
        QTest::mouseClick(form_->EPoziomAktualny, Qt::LeftButton);
        ASSERT_TRUE(form_->EPoziomAktualny->hasFocus());
    }

    static QToolButton* Arrow(TUpDown* arrows, bool up) {
        const auto buttons = arrows->findChildren<QToolButton*>();
        for (QToolButton* b : buttons)
            if ((b->arrowType() == Qt::UpArrow) == up) return b;
        return nullptr;
    }

    ScopedDialogAnswerer answerer_;
    std::vector<DialogRequest> shown_;
    std::vector<AnsiString> textWhileShown_;
    TEdit* focused_ = nullptr;
};

struct FieldCase {
    FieldRef field;
    const char* typed;
    const char* expected;
    const char* message; ///< null: no box
};

const char kNotNumber[] = "Musi być wprowadzona wartość numeryczna dodatnia.";

const FieldCase kFieldCases[] = {
    {&CBasePanelCont::EPoziom, " 12 ", "12", nullptr},
    {&CBasePanelCont::EPoziom, "13", "1",
     "Wartość poza zakresem: 13.\nDopuszczalny zakres to: 1 - 12."},
    {&CBasePanelCont::EPoziom, "0", "1",
     "Wartość poza zakresem: 0.\nDopuszczalny zakres to: 1 - 12."},
    {&CBasePanelCont::ECzasTreningu, "3a", "30", "Nieprawidłowa wartość: 3a.\n"},
    {&CBasePanelCont::ECzasTreningu, "45.", "30", "Nieprawidłowa wartość: 45..\n"},
    {&CBasePanelCont::ECzasTreningu, "", "30", "Nieprawidłowa wartość: .\n"},
    {&CBasePanelCont::ECzasTreningu, "-5", "30", "Nieprawidłowa wartość: -5.\n"},
    {&CBasePanelCont::ECzasTreningu, "4294967326", "30",
     "Wartość poza zakresem: 4294967326.\nDopuszczalny zakres to: 5 - 60."},
    // Twenty digits would wrap to 30 in 64 bits.
    {&CBasePanelCont::ECzasTreningu, "18446744073709551646", "30",
     "Wartość poza zakresem: 18446744073709551646.\nDopuszczalny zakres to: 5 - 60."},
    {&CBasePanelCont::ECzasTreningu, "60", "60", nullptr},
    {&CBasePanelCont::ECzasReakcji, "007", "3",
     "Wartość poza zakresem: 007.\nDopuszczalny zakres to: 1 - 5."},
    {&CBasePanelCont::ECzasReakcji, "03", "03", nullptr},
    {&CBasePanelCont::ELiczbaPoprawek, "0", "0", nullptr},
    {&CBasePanelCont::ELiczbaPoprawek, "4", "2",
     "Wartość poza zakresem: 4.\nDopuszczalny zakres to: 0 - 3."},
};

TEST_F(Validation, LeavingAFieldChecksItsEntry) {
    for (const FieldCase& c : kFieldCases) {
        TEdit* field = form_->*c.field;
        SCOPED_TRACE(field->Name().Bytes() + " typed \"" + c.typed + "\"");
        const AnsiString before = field->Text();
        shown_.clear();
        textWhileShown_.clear();
        Type(field, c.typed);
        EXPECT_EQ(field->Text(), AnsiString::FromUtf8(c.expected));
        if (!c.message) {
            EXPECT_TRUE(shown_.empty());
        } else if (shown_.size() != 1u) {
            ADD_FAILURE() << shown_.size() << " message boxes, not one";
        } else {
            const AnsiString expected = AnsiString::FromUtf8(c.message);
            const AnsiString text = shown_[0].text;
            if (expected.Bytes().back() == '\n')
                EXPECT_EQ(text, expected + AnsiString::FromUtf8(kNotNumber));
            else
                EXPECT_EQ(text, expected);
            EXPECT_EQ(shown_[0].kind, DialogRequest::MessageDialog);
            EXPECT_EQ(shown_[0].type, mtError);
            EXPECT_EQ(shown_[0].buttons, TMsgDlgButtons{mbCancel});
            // The entry stays until the box is closed, then the old text comes back.
            EXPECT_EQ(textWhileShown_[0], AnsiString(c.typed).Trim());
            EXPECT_EQ(field->Text(), before);
        }
        // Accepted entries stand for the next case; restore the start for clarity.
        field->SetText(before);
    }
}

TEST_F(Validation, TypedThresholdsKeepTheirGap) {
    EXPECT_EQ(form_->EPoziomAktualny->Text(), "60-80") << "before any threshold rule";
    Type(form_->EPoziomWyzszy, "70");
    EXPECT_EQ(form_->EPoziomWyzszy->Text(), "70");
    EXPECT_EQ(form_->EPoziomNizszy->Text(), "55");
    EXPECT_EQ(form_->EPoziomAktualny->Text(), "56-69");

    Type(form_->EPoziomNizszy, "75");
    EXPECT_EQ(form_->EPoziomNizszy->Text(), "75");
    EXPECT_EQ(form_->EPoziomWyzszy->Text(), "90");
    EXPECT_EQ(form_->EPoziomAktualny->Text(), "76-89");

    Type(form_->EPoziomNizszy, "40");
    EXPECT_EQ(form_->EPoziomWyzszy->Text(), "90") << "a wide enough gap stays";
    EXPECT_EQ(form_->EPoziomAktualny->Text(), "41-89");
    EXPECT_TRUE(shown_.empty());
}

TEST_F(Validation, RejectedThresholdMovesNothing) {
    Type(form_->EPoziomWyzszy, "10");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, AnsiString::FromUtf8(
                                  "Wartość poza zakresem: 10.\nDopuszczalny zakres to: 15 - 100."));
    EXPECT_EQ(form_->EPoziomWyzszy->Text(), "80");
    EXPECT_EQ(form_->EPoziomNizszy->Text(), "60");
    EXPECT_EQ(form_->EPoziomAktualny->Text(), "60-80");
}

TEST_F(Validation, ThresholdArrowsKeepTheGap) {
    Type(form_->EPoziomNizszy, "65");
    ASSERT_EQ(form_->EPoziomWyzszy->Text(), "80");
    QTest::mouseClick(Arrow(form_->UDPoziomNizszy, true), Qt::LeftButton);
    EXPECT_EQ(form_->EPoziomNizszy->Text(), "66");
    EXPECT_EQ(form_->EPoziomWyzszy->Text(), "81");
    EXPECT_EQ(form_->EPoziomAktualny->Text(), "67-80");

    QTest::mouseClick(Arrow(form_->UDPoziomWyzszy, false), Qt::LeftButton);
    EXPECT_EQ(form_->EPoziomWyzszy->Text(), "80");
    EXPECT_EQ(form_->EPoziomNizszy->Text(), "65");
    EXPECT_EQ(form_->EPoziomAktualny->Text(), "66-79");
    EXPECT_EQ(form_->UDPoziomWyzszy->Position(), 80);
    EXPECT_EQ(form_->UDPoziomNizszy->Position(), 65);
}

// Clicks into `field` and replaces its text by typing, leaving the focus there.
void TypeInto(TEdit* field, const char* text) {
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromLatin1(text));
}

// However the focus leaves a field, its entry is checked: for another control of
// the panel, for a widget that is none of the panel's, for another window, or
// for nothing at all.
TEST_F(Validation, AnEntryIsCheckedWhereverTheFocusGoes) {
    auto* foreign = new QPushButton(QStringLiteral("Start"), form_);
    foreign->move(400, 350);
    foreign->show();
    QWidget other;
    other.resize(100, 50);
    const struct {
        const char* name;
        std::function<void()> leave;
    } ways[] = {
        {"another control of the panel",
         [&] { QTest::mouseClick(form_->ECzasTreningu, Qt::LeftButton); }},
        {"a widget that is not the panel's", [&] { QTest::mouseClick(foreign, Qt::LeftButton); }},
        {"another window",
         [&] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
        {"nothing", [&] { form_->EPoziom->clearFocus(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ShowActive();
        shown_.clear();
        focused_ = form_->EPoziom;
        TypeInto(form_->EPoziom, "13");
        ASSERT_TRUE(form_->EPoziom->hasFocus());
        way.leave();
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].text, AnsiString::FromUtf8("Wartość poza zakresem: 13.\n"
                                                       "Dopuszczalny zakres to: 1 - 12."));
        EXPECT_EQ(form_->EPoziom->Text(), "1");
        other.hide();
    }
}

// A field that still has the focus is checked when asked, as leaving it would check
// it, and stays the one being edited.
TEST_F(Validation, APendingEntryIsCheckedOnRequest) {
    EXPECT_TRUE(form_->CheckPendingEntry()) << "nothing is being edited";
    TypeInto(form_->EPoziomWyzszy, "70");
    EXPECT_TRUE(form_->CheckPendingEntry());
    EXPECT_EQ(form_->EPoziomNizszy->Text(), "55") << "the threshold rule ran";
    EXPECT_TRUE(shown_.empty());

    QTest::keyClick(form_->EPoziomWyzszy, Qt::Key_Backspace);
    QTest::keyClick(form_->EPoziomWyzszy, Qt::Key_Backspace);
    QTest::keyClicks(form_->EPoziomWyzszy, QStringLiteral("x"));
    EXPECT_FALSE(form_->CheckPendingEntry());
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(form_->EPoziomWyzszy->Text(), "70") << "back to what the accepted check left";
    EXPECT_TRUE(form_->EPoziomWyzszy->hasFocus());

    // Still being edited: leaving it checks it again.
    QTest::keyClicks(form_->EPoziomWyzszy, QStringLiteral("0"));
    QTest::mouseClick(form_->EPoziomAktualny, Qt::LeftButton);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(form_->EPoziomWyzszy->Text(), "70");
    EXPECT_TRUE(form_->CheckPendingEntry()) << "the read-only band field is not checked";
}

// A window that is not active gets no focus events, yet keys still reach its
// focused field: typing there makes the field the one being edited.
TEST_F(Validation, TypingIntoAWindowThatIsNotActiveIsCheckedToo) {
    QWidget other;
    other.resize(100, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form_->EPoziom->setFocus();
    QTest::keyClicks(form_->EPoziom, QStringLiteral("3"));
    EXPECT_EQ(TWinControl::EnteredControl(), form_->EPoziom.data());
    EXPECT_FALSE(form_->CheckPendingEntry()) << form_->EPoziom->Text().c_str();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(form_->EPoziom->Text(), "1");
}

// Real error boxes, closed as a person closes them. After a box no window may be
// active (there is no window manager here to give the focus back); the next wrong
// entry must be checked all the same.
class ValidationWithBoxes : public PanelFixture {
protected:
    // Presses Cancel on every error box that comes up while this lives.
    void CloseBoxes() {
        closer_.setInterval(20);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts_.push_back(box->text());
                box->button(QMessageBox::Cancel)->click();
            }
        });
        closer_.start();
    }
    QTimer closer_;
    QStringList texts_;
};

TEST_F(ValidationWithBoxes, EveryWrongEntryAfterABoxIsCheckedToo) {
    ShowActive();
    CloseBoxes();
    for (const char* entry : {"13", "14", "15"}) {
        SCOPED_TRACE(entry);
        TypeInto(form_->EPoziom, entry);
        QTest::keyClick(form_->EPoziom, Qt::Key_Tab);
        QApplication::processEvents(); // between two entries the program waits for input

        EXPECT_EQ(texts_.size(), 1) << texts_.join('|').toStdString();
        EXPECT_TRUE(texts_.value(0).startsWith(
            QStringLiteral("Wartość poza zakresem: %1.").arg(QString::fromLatin1(entry))));
        EXPECT_EQ(form_->EPoziom->Text(), "1");
        texts_.clear();
    }
}

} // namespace
