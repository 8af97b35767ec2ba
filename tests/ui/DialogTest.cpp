// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

#include <gtest/gtest.h>

namespace {

// Checks that message dialogs and shown exceptions turn into DialogRequest records that a test can
// read. A ScopedDialogAnswerer on the stack collects the requests in call order and answers them,
// with one fixed result or through a responder. The last test points the global Application at a
// host object, whose ShowDialog override then receives the same calls while the answerer stays
// empty.
TEST(UiDialogs, AnswererRecordsEveryKindAndAnswers) {
    ScopedDialogAnswerer dialogs(mrYes);
    ShowMessage(AnsiString::FromUtf8("Błąd alokacji pamięci."));
    EXPECT_EQ(MessageDlg(AnsiString::FromUtf8("Nieprawidłowa wartość"), mtError,
                         TMsgDlgButtons{mbCancel}),
              mrYes);
    // Takes over from the fixed mrYes: the next call is of kind MessageBox and so gets IDNO.
    dialogs.SetResponder(
        [](const DialogRequest& r) { return r.kind == DialogRequest::MessageBox ? IDNO : IDOK; });
    EXPECT_EQ(MessageBox(AnsiString::FromUtf8("Zakończyć?"), "Zembra", MB_YESNO | MB_ICONQUESTION),
              IDNO);
    // Fatal on a wrong count, because the lines below index requests up to 2.
    ASSERT_EQ(dialogs.Count(), 3);
    EXPECT_EQ(dialogs.Requests()[0].kind, DialogRequest::Message);
    EXPECT_EQ(dialogs.Requests()[1].type, mtError);
    EXPECT_TRUE(dialogs.Requests()[1].buttons.Contains(mbCancel));
    EXPECT_EQ(dialogs.Requests()[2].caption, AnsiString("Zembra"));
    EXPECT_EQ(dialogs.Texts()[1], AnsiString::FromUtf8("Nieprawidłowa wartość"));
}

TEST(UiDialogs, ShowExceptionAddsAFullStopOnlyAfterLettersAndDigits) {
    ScopedDialogAnswerer dialogs;
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {{"Brak pliku", "Brak pliku."},
                 {"Koniec.", "Koniec."},
                 {"Uwaga!", "Uwaga!"},
                 {"Kod 7", "Kod 7."},
                 {"", ""}};
    for (const auto& c : cases)
        Application->ShowException(Exception(c.message));
    ASSERT_EQ(dialogs.Count(), 5);
    // One request per exception, in order, so request i belongs to cases[i]; even the empty
    // message makes a request.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dialogs.Texts()[static_cast<std::size_t>(i)], AnsiString(cases[i].shown));
        EXPECT_EQ(dialogs.Requests()[static_cast<std::size_t>(i)].flags, MB_OK | MB_ICONSTOP);
    }
}

// An application object made elsewhere (a host) gets every dialog of this code.
struct HostApplication : TApplication {
    HostApplication() : TApplication(nullptr) {}
    int ShowDialog(const DialogRequest& request) override {
        shown.push_back(request.text);
        return IDRETRY;
    }
    std::vector<AnsiString> shown;
};

TEST(UiDialogs, DialogsGoThroughWhateverApplicationIsInstalled) {
    ScopedDialogAnswerer dialogs;
    HostApplication host;
    TApplication* own = Application;
    Application = &host;
    ShowMessage("a");
    const int answer = MessageBox("b", "", MB_RETRYCANCEL);
    Application->ShowException(Exception("c"));
    // Put back before host leaves scope, or the global would point at a dead object.
    Application = own;
    EXPECT_EQ(answer, IDRETRY);
    // The stop in "c." is added before the request reaches ShowDialog, so a host gets the finished
    // text.
    EXPECT_EQ(host.shown, (std::vector<AnsiString>{"a", "b", "c."}));
    EXPECT_EQ(dialogs.Count(), 0);
}

} // namespace
