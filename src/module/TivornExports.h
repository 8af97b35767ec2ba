// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The module's whole surface towards a host. The functions have C linkage and
// plain names: ELF reads '@' in a symbol as a version separator, so the names
// that encode the argument types cannot be symbols here. kExportNames pairs each
// plain name with that encoded name; a host looks the functions up through it.

#include "module/TivornRecords.h"

#include <cstdint>

class TApplication;
class TScreen;
class TPanel;
class TTivornMainForm;
class TTivornPanelForm;

#define TIVORN_EXPORT __attribute__((visibility("default")))

extern "C" {

/// Puts the host's application and screen objects in place of the module's,
/// then creates the exercise window and the settings form through
/// `application`. Returns 0, or -1 when the archive did not open, the content
/// did not load (both forms stay created) or creating them threw (the
/// exception is shown through `application`).
TIVORN_EXPORT int32_t InitializeScriptForms(TApplication* application, TScreen* screen);

/// Checks the settings field being edited, if any, as leaving it would; then
/// resets the training record, stores the two host values in it and shows the
/// exercise window modally. Returns 0 when the window has closed (the callback
/// has run by then), -1 without a window, when the field's entry was refused
/// (its error box was shown; nothing starts) or when an exception escaped (its
/// message is shown and the window closed).
TIVORN_EXPORT int32_t ShowExerForm(int32_t hostParam1, int32_t hostParam2);

/// The exercise window, or null outside InitializeScriptForms..FinalizeScriptForms.
TIVORN_EXPORT TTivornMainForm* GetExerFormAddress();

/// The settings form, or null outside InitializeScriptForms..FinalizeScriptForms.
TIVORN_EXPORT TTivornPanelForm* GetPropFormAddress();

/// The settings form's panel that a host embeds, or null without a settings form.
TIVORN_EXPORT TPanel* GetPanelAddress();

/// Destroys the settings form, then the exercise window (and with it the
/// engine and the archive). A second call finds nothing to destroy.
TIVORN_EXPORT void FinalizeScriptForms();

/// Copies the module's description into `*info`; does nothing for null.
TIVORN_EXPORT void GetScriptInfo(SCRIPT_INIT* info);

/// Stores the host's result function in the exercise window (null too) and
/// returns 0. Without a window nothing is stored.
TIVORN_EXPORT int32_t SetCallbackFunction(TrnResultsCallback callback);

} // extern "C"

/// Function types of the exports, for a host that resolves them at run time.
using InitializeScriptFormsFn = int32_t (*)(TApplication*, TScreen*);
using ShowExerFormFn = int32_t (*)(int32_t, int32_t);
using GetExerFormAddressFn = TTivornMainForm* (*)();
using GetPropFormAddressFn = TTivornPanelForm* (*)();
using GetPanelAddressFn = TPanel* (*)();
using FinalizeScriptFormsFn = void (*)();
using GetScriptInfoFn = void (*)(SCRIPT_INIT*);
using SetCallbackFunctionFn = int32_t (*)(TrnResultsCallback);

/// One export: the symbol in this library and the name it has on the
/// platform the suite was written for.
struct ExportName {
    const char* plain;
    const char* mangled;
};

/// The eight exports in the order a host calls them.
inline constexpr ExportName kExportNames[] = {
    {"GetScriptInfo", "@GetScriptInfo$qp11SCRIPT_INIT"},
    {"InitializeScriptForms", "@InitializeScriptForms$qp18Forms@TApplicationp13Forms@TScreen"},
    {"GetPanelAddress", "@GetPanelAddress$qv"},
    {"GetPropFormAddress", "@GetPropFormAddress$qv"},
    {"SetCallbackFunction", "@SetCallbackFunction$qpqr11TRN_RESULTS$v"},
    {"ShowExerForm", "@ShowExerForm$qll"},
    {"GetExerFormAddress", "@GetExerFormAddress$qv"},
    {"FinalizeScriptForms", "@FinalizeScriptForms$qv"},
};
