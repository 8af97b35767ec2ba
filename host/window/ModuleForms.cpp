// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/ModuleForms.h"

#include "host/module/ModuleFiles.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/TPanel.h"

#include <QCoreApplication>
#include <QEvent>

bool ModuleForms::Start(ModuleLibrary& module, const SCRIPT_INIT& info, TApplication* application,
                        TScreen* screen, TPanel*& panel, QString& error) {
    const ModuleExports& e = module.Exports();
    // Cleared first, so each false return leaves the caller with null and not an old pointer.
    panel = nullptr;
    // Zero means success. The panel is asked for only after the forms are initialised.
    if (e.initializeScriptForms(application, screen) != 0) {
        error = InitFailureMessage(QString::fromStdString(module.Path()), info,
                                   QString::fromStdString(ProgramFolder()));
        return false;
    }
    TPanel* found = e.getPanelAddress();
    if (found != nullptr && TControl::IsFromOtherBuild(found)) {
        error = QStringLiteral("Module %1 comes from another build than this host; use the "
                               "host built with it")
                    .arg(QString::fromStdString(module.Path()));
        return false;
    }
    panel = found;
    return true;
}

// Does nothing for a module that is not loaded.
void ModuleForms::Finish(ModuleLibrary& module) {
    if (!module.IsLoaded()) return;
    module.Exports().finalizeScriptForms();
    // The null receiver covers all objects of this thread with a pending deleteLater(), not just
    // one form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
