// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/TivornExports.h"

#include "module/TivornGlobals.h"
#include "platform/text/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlatformSlots.h"
#include "platform/ui/TApplication.h"
#include "screen/TTivornMainForm.h"
#include "settings/TTivornPanelForm.h"

#include <cstring>

TApplication* SavedApplication = nullptr;
TScreen* SavedScreen = nullptr;

namespace {

// Whether the module's own objects are parked in the Saved* globals.
bool ownObjectsSaved = false;

// The unload step: the module's own application and screen objects go back in
// place, so that what shuts the module down finds its own objects, not the host's.
struct RestoreOwnObjectsOnUnload {
    RestoreOwnObjectsOnUnload() = default;
    RestoreOwnObjectsOnUnload(const RestoreOwnObjectsOnUnload&) = delete;
    RestoreOwnObjectsOnUnload& operator=(const RestoreOwnObjectsOnUnload&) = delete;
    ~RestoreOwnObjectsOnUnload() {
        if (!ownObjectsSaved) return;
        Screen = SavedScreen;
        Application = SavedApplication;
        UsePlatformSlots(PlatformSlots{});
        ownObjectsSaved = false;
    }
} restoreOwnObjectsOnUnload;

void DestroyForms() {
    // Cleared before deleting, so nothing reached during destruction sees a dying form.
    if (TTivornPanelForm* panelForm = TivornPanelForm) {
        TivornPanelForm = nullptr;
        delete panelForm;
    }
    if (TTivornMainForm* mainForm = TivornMainForm) {
        TivornMainForm = nullptr;
        delete mainForm;
    }
}

} // namespace

int32_t InitializeScriptForms(TApplication* application, TScreen* screen) {
    // A repeated call must not park the host's objects as the module's own.
    if (!ownObjectsSaved) {
        SavedScreen = Screen;
        SavedApplication = Application;
        ownObjectsSaved = true;
    }
    Screen = screen;
    Application = application;
    // The clock, sound sink and program folder follow the host's application
    // object too, so what the host installs there is what the module uses.
    if (application != nullptr) UsePlatformSlots(application->Slots());

    // A second call without finalising replaces the forms instead of leaking them
    // into the host's application object.
    DestroyForms();
    try {
        application->CreateForm(TivornMainForm);
        application->CreateForm(TivornPanelForm);
        if (TivornMainForm->engine.archive.Status() != 0 || TivornMainForm->loadFailed) return -1;
        return 0;
    } catch (const Exception& e) {
        application->ShowException(e);
    } catch (...) {
        application->ShowException(Exception(AnsiString()));
    }
    return -1;
}

int32_t ShowExerForm(int32_t hostParam1, int32_t hostParam2) {
    if (TivornMainForm == nullptr) return -1;
    try {
        // A number still being typed into the settings is checked as leaving its
        // field would check it; a refused one keeps the training from starting.
        if (TivornPanelForm != nullptr && !TivornPanelForm->CheckPendingEntry()) return -1;
        TivornMainForm->engine.StartRecord(hostParam1, hostParam2);
        TivornMainForm->ShowModal();
        return 0;
    } catch (const Exception& e) {
        ShowMessage(e.Message());
    } catch (...) {
        ShowMessage(AnsiString());
    }
    if (TivornMainForm != nullptr) TivornMainForm->Close();
    return -1;
}

TTivornMainForm* GetExerFormAddress() {
    return TivornMainForm;
}

TTivornPanelForm* GetPropFormAddress() {
    return TivornPanelForm;
}

TPanel* GetPanelAddress() {
    return TivornPanelForm != nullptr ? TivornPanelForm->Panel_Tivorn : nullptr;
}

void FinalizeScriptForms() {
    DestroyForms();
}

void GetScriptInfo(SCRIPT_INIT* info) {
    if (info != nullptr) std::memcpy(info, &TivornScriptInit, sizeof(SCRIPT_INIT));
}

int32_t SetCallbackFunction(TrnResultsCallback callback) {
    if (TivornMainForm != nullptr) TivornMainForm->ResultsCallback = callback;
    return 0;
}
