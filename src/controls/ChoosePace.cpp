// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChoosePace.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TRadioButton.h"

#include <QPointer>
#include <array>

namespace {

constexpr const char* kCaption = "Przyspieszenie";
constexpr const char* kPrompt = "Określ tempo zadania:";

// Asks the dialog service first, so that a test (or a host without a person) can
// answer; kShowOwnForm means the real dialog is wanted.
int AskService(int pace) {
    DialogRequest request;
    request.kind = DialogRequest::OwnForm;
    // The current pace travels in the flags, so whoever answers can see it.
    request.flags = static_cast<unsigned>(pace);
    request.caption = AnsiString::FromUtf8(kCaption);
    request.text = AnsiString::FromUtf8(kPrompt);
    return Application ? Application->ShowDialog(request) : ShowDialogRequest(request);
}

} // namespace

// Asks the dialog service first and builds the form only when told to. Both routes yield 1 to 3 or
// 0, so a caller needs to treat only 0 as no choice.
int ChoosePace(TComponent* owner, int pace) {
    const int answer = AskService(pace);
    // Any answer other than kShowOwnForm is final; 7, for instance, becomes 0 and no form appears.
    if (answer != kShowOwnForm) return answer >= 1 && answer <= 3 ? answer : 0;

    auto* form = new TForm(owner);
    // The owner may free the form while the modal loop runs; nothing is read then.
    const QPointer<TForm> alive(form);
    form->SetWidth(200);
    form->SetHeight(185);
    form->SetPosition(poScreenCenter);
    form->SetCaption(AnsiString::FromUtf8(kCaption));
    form->SetBorderStyle(bsDialog);

    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetAutoSize(false);
    label->SetBounds(8, 8, 177, 20);
    label->SetCaption(AnsiString::FromUtf8(kPrompt));

    auto* group = new TGroupBox(form);
    group->SetParent(form);
    group->SetBounds(8, 28, form->Width() - 3 * 8, 85);
    group->SetCaption("Tempo");

    // The position gives the pace: index 0 is pace 1, and the reading loop below adds the same 1
    // back.
    const char* const captions[3] = {"wolne (domyślne)", "normalne", "szybkie"};
    std::array<TRadioButton*, 3> radios{};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new TRadioButton(form);
        radio->SetName(AnsiString("RBTempo") + AnsiString::FromInt(i + 1));
        radio->SetParent(group);
        radio->SetLeft(28);
        radio->SetTop(18 + 20 * i);
        radio->SetCaption(AnsiString::FromUtf8(captions[i]));
        radios[static_cast<std::size_t>(i)] = radio;
    }

    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->SetBounds(100, 120, 82, 30);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);

    // A pace outside 1 to 3 marks nothing here, which also keeps the array index in range.
    if (pace >= 1 && pace <= 3) radios[static_cast<std::size_t>(pace - 1)]->SetChecked(true);

    // The modal result is not looked at: closing the dialog without OK still returns the marked
    // pace.
    form->ShowModal();
    // The radios were created with the form as their owner, so once it is gone their pointers must
    // not be followed either.
    if (!alive) return 0;

    int result = 0;
    for (int i = 0; i < 3 && result == 0; ++i)
        if (radios[static_cast<std::size_t>(i)]->Checked()) result = i + 1;

    // Contents go before their containers: the radios before the group they sit on, and the form
    // that owns them all last.
    delete label;
    for (TRadioButton* radio : radios)
        delete radio;
    delete group;
    delete ok;
    delete form;
    return result;
}
