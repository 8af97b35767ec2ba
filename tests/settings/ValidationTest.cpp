#include "platform/ui/Dialogs.h"
#include "settings/PanelFixture.h"

#include <QToolButton>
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

} // namespace
