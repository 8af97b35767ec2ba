/*
 * Opens a shared module with dlopen, looks up its exports by name and keeps them as one set of
 * function pointers. Load first drops whatever was loaded, then fills a local table through
 * Symbol, and only a complete table is stored in exports_. Unload, which the destructor also runs,
 * clears that table and closes the handle.
 */
#include "host/ModuleLibrary.h"

#include <QStringList>

#include <dlfcn.h>

ModuleLibrary::ModuleLibrary(std::string path) : path_(std::move(path)) {}

ModuleLibrary::~ModuleLibrary() {
    Unload();
}

void* ModuleLibrary::Symbol(const char* mangled, QStringList& missing) const {
    const char* plain = PlainExportName(mangled);
    void* symbol = plain != nullptr ? dlsym(handle_, plain) : nullptr;
    // A mangled name without a plain form is listed as "?" and treated like a symbol that dlsym
    // does not find.
    if (symbol == nullptr)
        missing << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(plain ? plain : "?"),
                                                 QString::fromLatin1(mangled));
    return symbol;
}

bool ModuleLibrary::Load(QString* error) {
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
    auto get = [&]<class Fn>(Fn& slot, const char* mangled) {
        slot = reinterpret_cast<Fn>(Symbol(mangled, missing));
    };
    ModuleExports e;
    get(e.getScriptInfo, "@GetScriptInfo$qp11SCRIPT_INIT");
    get(e.initializeScriptForms, "@InitializeScriptForms$qp18Forms@TApplicationp13Forms@TScreen");
    get(e.getPanelAddress, "@GetPanelAddress$qv");
    get(e.getPropFormAddress, "@GetPropFormAddress$qv");
    get(e.setCallbackFunction, "@SetCallbackFunction$qpqr11TRN_RESULTS$v");
    get(e.showExerForm, "@ShowExerForm$qll");
    get(e.getExerFormAddress, "@GetExerFormAddress$qv");
    get(e.finalizeScriptForms, "@FinalizeScriptForms$qv");
    // Tested after all the lookups, so one message names each absent export and not just the
    // first.
    if (!missing.isEmpty()) {
        if (error)
            *error = QStringLiteral("Module %1 lacks the export(s): %2")
                         .arg(QString::fromStdString(path_), missing.join(QStringLiteral(", ")));
        Unload();
        return false;
    }
    exports_ = e;
    return true;
}

void ModuleLibrary::Unload() {
    // The pointers lead into the module's code, so they are cleared before dlclose may unmap it.
    // Nulling the handle makes a second call harmless.
    exports_ = ModuleExports{};
    if (handle_ != nullptr) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}
