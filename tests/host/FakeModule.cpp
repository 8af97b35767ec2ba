// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in module for the host's tests: it writes every call it gets to
// stdout, so a test can check the host's calling order, and it answers
// InitializeScriptForms with FAKE_MODULE_INIT (default 0).

#include "module/TivornExports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

TrnResultsCallback callback = nullptr;

// A record text as the module lays it out: reference count, length, characters.
struct {
    int32_t refCount = -1;
    int32_t length = 9;
    char chars[10] = "Tempo=\xBF\xF3\xB3"; // "Tempo=żół" in code page 1250
} props;

void Log(const char* call) {
    std::printf("call: %s\n", call);
    std::fflush(stdout);
}

} // namespace

int32_t InitializeScriptForms(TApplication* application, TScreen* screen) {
    Log(application != nullptr && screen != nullptr ? "InitializeScriptForms"
                                                    : "InitializeScriptForms(null)");
    const char* result = std::getenv("FAKE_MODULE_INIT");
    return result != nullptr ? std::atoi(result) : 0;
}

int32_t ShowExerForm(int32_t hostParam1, int32_t hostParam2) {
    std::printf("call: ShowExerForm(%d, %d)\n", hostParam1, hostParam2);
    std::fflush(stdout);
    TRN_RESULTS r{};
    r.HostParam1 = hostParam1;
    r.HostParam2 = hostParam2;
    r.LevelStart = 100;
    r.MinTime = 60.0f;
    r.WorkTime = 61.5 / 86400.0;
    r.Props = props.chars;
    r.Percent = 99.0;
    if (callback != nullptr) callback(r);
    return 0;
}

TTivornMainForm* GetExerFormAddress() {
    return nullptr;
}
TTivornPanelForm* GetPropFormAddress() {
    return nullptr;
}

TPanel* GetPanelAddress() {
    Log("GetPanelAddress");
    return nullptr;
}

void FinalizeScriptForms() {
    Log("FinalizeScriptForms");
}

void GetScriptInfo(SCRIPT_INIT* info) {
    Log("GetScriptInfo");
    if (info == nullptr) return;
    std::memset(info, 0, sizeof *info);
    std::strcpy(info->Kind, "Pisanie");
    std::strcpy(info->Title, "\x8Cwiat"); // "Świat" in code page 1250
    std::strcpy(info->Id, "Fake");
}

int32_t SetCallbackFunction(TrnResultsCallback function) {
    Log("SetCallbackFunction");
    callback = function;
    return 0;
}
