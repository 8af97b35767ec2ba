// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"
#include "platform/ui/UiTypes.h"

#include <functional>
#include <vector>

/// Message-box flags and answers (Windows values).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

/// What the dialog service returns for an OwnForm request it does not answer: the
/// caller shows its own form.
constexpr int kShowOwnForm = -1;

/// One dialog the layer wants shown.
struct DialogRequest {
    /// OwnForm: a dialog its caller builds itself (the pace dialog). An answerer
    /// answers it like any other; without one the service returns kShowOwnForm.
    enum Kind { Message, MessageDialog, MessageBox, OwnForm };
    Kind kind = Message;
    AnsiString text;
    AnsiString caption;
    TMsgDlgType type = mtInformation; ///< MessageDialog
    TMsgDlgButtons buttons;           ///< MessageDialog
    unsigned flags = MB_OK;           ///< MessageBox; OwnForm: the choice it opens with
};

/// A plain message with an OK button.
void ShowMessage(const AnsiString& text);
/// The class library's message dialog; returns the mr* of the button chosen.
int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons,
               int helpContext = 0);
/// Windows-style message box (MB_* flags); returns the ID* of the answer.
int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags);

/// Shows a request with real Qt dialogs, or answers it when a ScopedDialogAnswerer is
/// installed. All of the above end here (through Application->ShowDialog).
int ShowDialogRequest(const DialogRequest& request);

/// Test seam: while it lives, no dialog window opens; every request is recorded and
/// answered with the chosen result (or what the responder returns).
class ScopedDialogAnswerer {
public:
    explicit ScopedDialogAnswerer(int answer = mrOk);
    ~ScopedDialogAnswerer();
    ScopedDialogAnswerer(const ScopedDialogAnswerer&) = delete;
    ScopedDialogAnswerer& operator=(const ScopedDialogAnswerer&) = delete;

    void SetAnswer(int answer) { answer_ = answer; }
    /// Decides the answer per request (overrides SetAnswer while set).
    void SetResponder(std::function<int(const DialogRequest&)> responder) {
        responder_ = std::move(responder);
    }

    const std::vector<DialogRequest>& Requests() const { return requests_; }
    /// The texts shown, in order.
    std::vector<AnsiString> Texts() const;
    int Count() const { return static_cast<int>(requests_.size()); }
    void Clear() { requests_.clear(); }

    /// Used by the dialog service.
    int Answer(const DialogRequest& request);

private:
    ScopedDialogAnswerer* previous_;
    std::vector<DialogRequest> requests_;
    std::function<int(const DialogRequest&)> responder_;
    int answer_;
};
