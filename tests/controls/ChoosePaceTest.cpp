// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChoosePace.h"
#include "ControlsFixture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TRadioButton.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Operates the modal pace dialog without a person. ChoosePace blocks until its dialog closes, so
// RunDialog queues a zero timer beforehand; it fires inside the dialog's event loop, finds the
// window through this function, notes which radio buttons are marked and lets the test click or
// close it. The chosen pace comes back as ChoosePace's result and the notes through Seen. The last
// test installs an answerer instead, so no window opens.
TForm* OpenPaceDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TForm*>(w))
            if (form->Modal() && form->Caption() == "Przyspieszenie") return form;
    return nullptr;
}

// Walks the control tree depth first, putting a match before its own children, so at(0) is the
// first match in child order. Going into nested controls is what finds the radio buttons inside
// the group box.
template <class T> std::vector<T*> Find(TWinControl* root) {
    std::vector<T*> found;
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* c = root->Controls(i);
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        if (auto* w = dynamic_cast<TWinControl*>(c))
            for (T* inner : Find<T>(w))
                found.push_back(inner);
    }
    return found;
}

// opened stays false if the timer finds no dialog. In that case act never ran, so checks placed
// inside it prove nothing unless the test also looks at opened.
struct Seen {
    bool opened = false;
    std::vector<bool> checked;
};

// Runs `act` on the dialog once its modal loop runs, then returns ChoosePace's result.
int RunDialog(int pace, const std::function<void(TForm*)>& act, Seen& seen) {
    // Must be queued before ChoosePace, which does not return while the dialog is open. The
    // references stay valid because RunDialog is still waiting in that call when the timer fires.
    QTimer::singleShot(0, [&] {
        TForm* dialog = OpenPaceDialog();
        if (!dialog) return;
        seen.opened = true;
        // The marks are read before act runs, since act may click a different choice.
        for (TRadioButton* radio : Find<TRadioButton>(dialog))
            seen.checked.push_back(radio->Checked());
        act(dialog);
    });
    return ChoosePace(nullptr, pace);
}

void PressOk(TForm* dialog) {
    TButton* ok = Find<TButton>(dialog).at(0);
    QTest::mouseClick(ok, Qt::LeftButton);
}

} // namespace

TEST(ChoosePace, TheDialogIsBuiltAsDesigned) {
    Seen seen;
    RunDialog(
        1,
        [](TForm* dialog) {
            EXPECT_EQ(dialog->Width(), 200);
            EXPECT_EQ(dialog->Height(), 185);
            EXPECT_EQ(dialog->BorderStyle(), bsDialog);
            EXPECT_EQ(dialog->Position(), poScreenCenter);
            TLabel* label = Find<TLabel>(dialog).at(0);
            EXPECT_EQ(label->Caption(), AnsiString::FromUtf8("Określ tempo zadania:"));
            EXPECT_EQ((TRect{label->Left(), label->Top(), label->Width(), label->Height()}),
                      (TRect{8, 8, 177, 20}));
            TGroupBox* group = Find<TGroupBox>(dialog).at(0);
            EXPECT_EQ(group->Caption(), "Tempo");
            EXPECT_EQ((TRect{group->Left(), group->Top(), group->Width(), group->Height()}),
                      (TRect{8, 28, 176, 85}));
            const auto radios = Find<TRadioButton>(dialog);
            ASSERT_EQ(radios.size(), 3u);
            const char* captions[3] = {"wolne (domyślne)", "normalne", "szybkie"};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(radios[i]->Parent(), group);
                EXPECT_EQ(radios[i]->Caption(), AnsiString::FromUtf8(captions[i]));
                EXPECT_EQ(radios[i]->Left(), 28);
                // The tops come to 18, 38 and 58.
                EXPECT_EQ(radios[i]->Top(), 18 + 20 * i);
            }
            TButton* ok = Find<TButton>(dialog).at(0);
            EXPECT_EQ(ok->Caption(), "OK");
            EXPECT_TRUE(ok->Default());
            EXPECT_EQ((TRect{ok->Left(), ok->Top(), ok->Width(), ok->Height()}),
                      (TRect{100, 120, 82, 30}));
            // Without this the dialog would stay open, ChoosePace would keep waiting and the test
            // would never end.
            PressOk(dialog);
        },
        seen);
    EXPECT_TRUE(seen.opened);
}

TEST(ChoosePace, TheCurrentPaceIsMarkedAndTheMarkedOneReturned) {
    // The last two paces lie outside 1 to 3: no button is marked, and pressing OK then returns 0.
    const struct {
        int pace;
        std::vector<bool> marked;
        int result;
    } cases[] = {
        {1, {true, false, false}, 1},  {2, {false, true, false}, 2},  {3, {false, false, true}, 3},
        {0, {false, false, false}, 0}, {4, {false, false, false}, 0},
    };
    for (const auto& c : cases) {
        Seen seen;
        const int result = RunDialog(c.pace, PressOk, seen);
        EXPECT_TRUE(seen.opened) << c.pace;
        EXPECT_EQ(seen.checked, c.marked) << c.pace;
        EXPECT_EQ(result, c.result) << c.pace;
        EXPECT_EQ(OpenPaceDialog(), nullptr) << "the dialog is gone afterwards";
    }
}

TEST(ChoosePace, ClosingWithTheCloseBoxStillReturnsTheMarkedPace) {
    Seen seen;
    // The result depends on the marked button and not on how the dialog was left: 2 is marked and
    // returned, and below, with none marked, it is 0.
    EXPECT_EQ(RunDialog(
                  2, [](TForm* dialog) { dialog->close(); }, seen),
              2);
    EXPECT_TRUE(seen.opened);
    Seen none;
    EXPECT_EQ(RunDialog(
                  0, [](TForm* dialog) { dialog->close(); }, none),
              0);
}

TEST(ChoosePace, AClickedChoiceIsReturned) {
    Seen seen;
    const int result = RunDialog(
        1,
        [](TForm* dialog) {
            // Clicks near the left end of the third button, where its mark is, instead of the
            // centre that mouseClick takes by default. The dialog opened with pace 1, so a result
            // of 3 can come from this click alone.
            QTest::mouseClick(Find<TRadioButton>(dialog).at(2), Qt::LeftButton, {}, QPoint(6, 8));
            PressOk(dialog);
        },
        seen);
    EXPECT_EQ(result, 3);
}

TEST(ChoosePace, TheDialogServiceCanAnswerInsteadOfAPerson) {
    // While this is in scope ChoosePace takes its answer from here, so the call returns directly
    // and no timer is needed.
    ScopedDialogAnswerer answerer(2);
    EXPECT_EQ(ChoosePace(nullptr, 1), 2);
    ASSERT_EQ(answerer.Count(), 1);
    const DialogRequest& request = answerer.Requests()[0];
    EXPECT_EQ(request.kind, DialogRequest::OwnForm);
    EXPECT_EQ(request.caption, "Przyspieszenie");
    EXPECT_EQ(request.text, AnsiString::FromUtf8("Określ tempo zadania:"));
    EXPECT_EQ(request.flags, 1u) << "the pace it opens with";
    EXPECT_EQ(OpenPaceDialog(), nullptr);
    // Answers outside 1 to 3 become 0, as 4 and -5 show, so the caller does not receive them as
    // paces.
    for (const auto& [answer, pace] : {std::pair{1, 1}, {3, 3}, {0, 0}, {4, 0}, {-5, 0}}) {
        answerer.SetAnswer(answer);
        EXPECT_EQ(ChoosePace(nullptr, 2), pace) << answer;
    }
}
