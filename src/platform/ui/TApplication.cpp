// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TApplication.h"

#include "platform/text/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TForm.h"

#include <QApplication>
#include <algorithm>
#include <vector>

namespace {

// Forms still owned when QApplication goes away must go first: widgets cannot
// outlive it, and a static application object would otherwise free them too late.
std::vector<TApplication*>& LiveApplications() {
    static std::vector<TApplication*> list;
    return list;
}

void FreeApplicationComponents() {
    for (TApplication* app : LiveApplications())
        app->DestroyComponents();
}

bool g_postRoutineAdded = false;

} // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
    LiveApplications().push_back(this);
}

TApplication::~TApplication() {
    MarkDestroying();
    DestroyComponents();
    std::erase(LiveApplications(), this);
    if (LiveApplications().empty() && g_postRoutineAdded) {
        qRemovePostRoutine(FreeApplicationComponents);
        g_postRoutineAdded = false;
    }
}

void TApplication::Notification(TComponent* component, bool inserted) {
    if (inserted && !g_postRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(FreeApplicationComponents);
        g_postRoutineAdded = true;
    }
    if (!inserted && component == static_cast<TComponent*>(mainForm_)) mainForm_ = nullptr;
}

void TApplication::ShowException(const Exception& e) {
    AnsiString text = e.Message();
    // As the class library: a message ending in a letter or digit gets a full stop.
    if (!text.IsEmpty() && static_cast<unsigned char>(text[text.Length() - 1]) > '.') text += '.';
    MessageBox(text, title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
    DialogRequest request;
    request.kind = DialogRequest::MessageBox;
    request.text = text;
    request.caption = caption.IsEmpty() ? title_ : caption;
    request.flags = flags;
    return ShowDialog(request);
}

int TApplication::ShowDialog(const DialogRequest& request) {
    return ShowDialogRequest(request);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TApplication::Run() {
    if (QCoreApplication::instance()) QCoreApplication::exec();
}

void TApplication::Terminate() {
    QCoreApplication::quit();
}
