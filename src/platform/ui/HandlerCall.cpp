// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/HandlerCall.h"

#include "platform/text/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

// Turns an exception that leaves an event handler into an error box. RunHandler converts what it
// catches to Exception and passes it on here; with no Application set, the dialog service is
// called directly, without a caption.
void ShowCaughtException(const Exception& e) {
    if (Application) {
        Application->ShowException(e);
        return;
    }
    DialogRequest request;
    request.kind = DialogRequest::MessageBox;
    request.text = e.Message();
    request.flags = MB_OK | MB_ICONERROR;
    ShowDialogRequest(request);
}

void RunHandler(const std::function<void()>& call) {
    try {
        call();
    } catch (const Exception& e) {
        ShowCaughtException(e);
    } catch (const std::exception& e) {
        ShowCaughtException(Exception(AnsiString(e.what())));
    } catch (...) {
        // An object of unknown type offers no message, so a fixed text stands in.
        ShowCaughtException(Exception("Unknown exception"));
    }
}
