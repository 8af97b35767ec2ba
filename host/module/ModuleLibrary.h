// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "module/TivornExports.h"

#include <QString>
#include <QStringList>

#include <string>

/// The eight entry points of a loaded module, all non-null once loaded.
struct ModuleExports {
    GetScriptInfoFn getScriptInfo = nullptr;
    InitializeScriptFormsFn initializeScriptForms = nullptr;
    GetPanelAddressFn getPanelAddress = nullptr;
    GetPropFormAddressFn getPropFormAddress = nullptr;
    SetCallbackFunctionFn setCallbackFunction = nullptr;
    ShowExerFormFn showExerForm = nullptr;
    GetExerFormAddressFn getExerFormAddress = nullptr;
    FinalizeScriptFormsFn finalizeScriptForms = nullptr;
};

/// A module library opened with dlopen. Each entry point is looked up through
/// its row of kExportNames, so a module is accepted only when all eight are
/// there. Unloads on destruction.
class ModuleLibrary {
public:
    explicit ModuleLibrary(std::string path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    /// Opens the library and resolves every export. On failure returns false,
    /// leaves nothing loaded and puts a message naming the library or the
    /// missing exports into `error`.
    bool Load(QString* error);
    /// Closes the library (after FinalizeScriptForms); harmless when not loaded.
    void Unload();

    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }
    /// Valid while loaded.
    const ModuleExports& Exports() const { return exports_; }

private:
    void* Symbol(const ExportName& name, QStringList& missing) const;

    std::string path_;
    void* handle_ = nullptr;
    ModuleExports exports_;
};
