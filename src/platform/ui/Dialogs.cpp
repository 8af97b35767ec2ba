// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Dialogs.h"

#include "platform/ui/Forms.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// Turns message calls into DialogRequest values and gets an answer for each, from a Qt message box
// or from an installed ScopedDialogAnswerer. ShowMessage and MessageDlg go through Route, which
// prefers the application object and otherwise calls ShowDialogRequest directly; MessageBox makes
// the same choice itself. ShowDialogRequest asks the answerer this pointer names, if there is one,
// before any window can open. The pointer does not own its target: the answerers set and restore
// it themselves.
ScopedDialogAnswerer* g_answerer = nullptr;

QMessageBox::Icon IconOfFlags(unsigned flags) {
    // The icon is a number held in four bits, not a set of flags: 0x30 is the warning icon, not
    // error and question together.
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::Icon IconOfType(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// Ties a Qt button to the number the caller expects, an ID* or an mr* value. Order in a list
// counts: the second entry is the one MB_DEFBUTTON2 selects, and the last is the answer when the
// box is closed without a choice.
struct Choice {
    QMessageBox::StandardButton button;
    int result;
};

std::vector<Choice> ChoicesOfFlags(unsigned flags) {
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT},
                {QMessageBox::Retry, IDRETRY},
                {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

std::vector<Choice> ChoicesOfButtons(TMsgDlgButtons buttons) {
    const std::pair<TMsgDlgBtn, Choice> table[] = {
        {mbYes, {QMessageBox::Yes, mrYes}},
        {mbNo, {QMessageBox::No, mrNo}},
        {mbOK, {QMessageBox::Ok, mrOk}},
        {mbCancel, {QMessageBox::Cancel, mrCancel}},
        {mbAbort, {QMessageBox::Abort, mrAbort}},
        {mbRetry, {QMessageBox::Retry, mrRetry}},
        {mbIgnore, {QMessageBox::Ignore, mrIgnore}},
        {mbAll, {QMessageBox::YesToAll, mrAll}},
        {mbNoToAll, {QMessageBox::NoToAll, mrNo}},
        {mbYesToAll, {QMessageBox::YesToAll, mrYes}},
        {mbHelp, {QMessageBox::Help, mrNone}},
    };
    std::vector<Choice> out;
    // The order of the table, not of the caller's set, decides the order of the choices.
    for (const auto& [btn, choice] : table)
        if (buttons.Contains(btn)) out.push_back(choice);
    // Keeps the list from being empty, which ShowWithQt needs when it takes the last entry.
    if (out.empty()) out.push_back({QMessageBox::Ok, mrOk});
    return out;
}

int ShowWithQt(const DialogRequest& request) {
    // A QMessageBox cannot be created without a QApplication, so the request counts as cancelled.
    if (!QApplication::instance()) return mrCancel;
    QMessageBox box;
    box.setText(request.text.ToQString());
    // Keeps Qt from reading markup in the message as rich text.
    box.setTextFormat(Qt::PlainText);
    std::vector<Choice> choices;
    switch (request.kind) {
    case DialogRequest::Message:
    case DialogRequest::OwnForm: // never shown here
        box.setIcon(QMessageBox::NoIcon);
        choices = {{QMessageBox::Ok, mrOk}};
        break;
    case DialogRequest::MessageDialog:
        box.setIcon(IconOfType(request.type));
        choices = ChoicesOfButtons(request.buttons);
        break;
    case DialogRequest::MessageBox:
        box.setIcon(IconOfFlags(request.flags));
        choices = ChoicesOfFlags(request.flags);
        break;
    }
    const QString caption = request.caption.IsEmpty() ? QApplication::applicationDisplayName()
                                                      : request.caption.ToQString();
    box.setWindowTitle(caption);
    QMessageBox::StandardButtons standard;
    for (const Choice& c : choices)
        standard |= c.button;
    box.setStandardButtons(standard);
    // For example, MB_YESNO with MB_DEFBUTTON2 (0x104) makes No the default button.
    const bool second =
        request.kind == DialogRequest::MessageBox && (request.flags & MB_DEFBUTTON2);
    if (second && choices.size() > 1) box.setDefaultButton(choices[1].button);
    // Closing the box without a choice counts as its cancel (or only) button.
    box.setEscapeButton(box.button(choices.back().button));
    // Without a window manager nothing gives the window the box came from its
    // activation back, and that window's controls then get no focus events.
    const QPointer<QWidget> active = QApplication::activeWindow();
    // Runs its own event loop, during which the window remembered above may be hidden or
    // destroyed; a QPointer to a destroyed window reads as null.
    box.exec();
    if (active && active->isVisible() && !active->isActiveWindow()) active->activateWindow();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice& c : choices)
        if (c.button == clicked) return c.result;
    // Reached when the clicked button matches no choice; gives the same answer as closing the box.
    return choices.back().result;
}

int Route(const DialogRequest& request) {
    // Through the application object: a module then reaches its host's dialog service.
    return Application ? Application->ShowDialog(request) : ShowDialogRequest(request);
}

} // namespace

int ShowDialogRequest(const DialogRequest& request) {
    // Comes before the OwnForm test so that an answerer also decides dialogs that callers build
    // themselves.
    if (g_answerer) return g_answerer->Answer(request);
    if (request.kind == DialogRequest::OwnForm) return kShowOwnForm;
    return ShowWithQt(request);
}

void ShowMessage(const AnsiString& text) {
    DialogRequest request;
    request.kind = DialogRequest::Message;
    request.text = text;
    Route(request);
}

int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    DialogRequest request;
    request.kind = DialogRequest::MessageDialog;
    request.text = text;
    request.type = type;
    request.buttons = buttons;
    return Route(request);
}

int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
    // The application object gets the plain arguments here, not a finished request, so this call
    // does not pass through Route.
    if (Application) return Application->MessageBox(text, caption, flags);
    DialogRequest request;
    request.kind = DialogRequest::MessageBox;
    request.text = text;
    request.caption = caption;
    request.flags = flags;
    return ShowDialogRequest(request);
}

// Answerers nest: the newest one answers, and its destructor brings back the one before. They must
// therefore be destroyed in reverse order of creation, as local variables in nested scopes are.
ScopedDialogAnswerer::ScopedDialogAnswerer(int answer) : previous_(g_answerer), answer_(answer) {
    g_answerer = this;
}

ScopedDialogAnswerer::~ScopedDialogAnswerer() {
    g_answerer = previous_;
}

std::vector<AnsiString> ScopedDialogAnswerer::Texts() const {
    std::vector<AnsiString> texts;
    for (const DialogRequest& r : requests_)
        texts.push_back(r.text);
    return texts;
}

int ScopedDialogAnswerer::Answer(const DialogRequest& request) {
    // Recorded before the responder runs, so a responder that looks at Requests() or Count() finds
    // the current request already included.
    requests_.push_back(request);
    return responder_ ? responder_(request) : answer_;
}
