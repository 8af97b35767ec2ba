// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/module/ModuleLibrary.h"

#include <QStringList>

#include <dlfcn.h>

#include <string_view>

namespace {

// An export's row of kExportNames, found while compiling: the encoded names stay
// in that one table, and a name that is not there does not compile.
consteval const ExportName& Export(std::string_view plain) {
    for (const ExportName& e : kExportNames)
        if (plain == e.plain) return e;
    // Reaching this throw while the compiler evaluates the call is what rejects an unknown name;
    // since the function is consteval, it can never throw at run time.
    throw "not one of the eight exports";
}

} // namespace

ModuleLibrary::ModuleLibrary(std::string path) : path_(std::move(path)) {}

ModuleLibrary::~ModuleLibrary() {
    Unload();
}

// Returns null for an absent export and adds its name to `missing` instead of stopping, so Load
// can report every absent export in one message.
void* ModuleLibrary::Symbol(const ExportName& name, QStringList& missing) const {
    void* symbol = dlsym(handle_, name.plain);
    if (symbol == nullptr)
        missing << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(name.plain),
                                                 QString::fromLatin1(name.mangled));
    return symbol;
}

bool ModuleLibrary::Load(QString* error) {
    // A second Load would otherwise overwrite handle_ and leak the library that is already open.
    Unload();
    // RTLD_LOCAL: the module's copy of the platform layer must not bind to ours.
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        if (error)
            *error = QStringLiteral("Cannot load module %1: %2")
                         .arg(QString::fromStdString(path_), QString::fromLocal8Bit(dlerror()));
        return false;
    }
    QStringList missing;
    // Fn is deduced from the slot, so each address is cast to exactly the type of the field it
    // fills.
    auto get = [&]<class Fn>(Fn& slot, const ExportName& name) {
        slot = reinterpret_cast<Fn>(Symbol(name, missing));
    };
    // Filled on the side and copied to exports_ only when complete, so Exports() never shows a
    // partly resolved table.
    ModuleExports e;
    get(e.getScriptInfo, Export("GetScriptInfo"));
    get(e.initializeScriptForms, Export("InitializeScriptForms"));
    get(e.getPanelAddress, Export("GetPanelAddress"));
    get(e.getPropFormAddress, Export("GetPropFormAddress"));
    get(e.setCallbackFunction, Export("SetCallbackFunction"));
    get(e.showExerForm, Export("ShowExerForm"));
    get(e.getExerFormAddress, Export("GetExerFormAddress"));
    get(e.finalizeScriptForms, Export("FinalizeScriptForms"));
    if (!missing.isEmpty()) {
        if (error)
            *error = QStringLiteral("Module %1 lacks the export(s): %2")
                         .arg(QString::fromStdString(path_), missing.join(QStringLiteral(", ")));
        // The library itself did open, so it has to be closed again for IsLoaded() to be false
        // after a failed Load.
        Unload();
        return false;
    }
    exports_ = e;
    return true;
}

// The pointers are cleared before dlclose, because they point into code that may be unmapped by
// it. Resetting handle_ makes a repeated call do nothing.
void ModuleLibrary::Unload() {
    exports_ = ModuleExports{};
    if (handle_ != nullptr) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}
