// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/ControlLookup.h"

#include "platform/ui/TControl.h"
#include "platform/ui/TImage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QWidget>

// Finds windows and widgets for callers that hold only a module's exports, a window or a search
// key. TControl::FromWidget is the common test that tells the layer's controls from plain Qt
// widgets. LayerControls flattens a window's widget tree, and both the key search and the picture
// listing work on that list. ExerciseForm turns the address the module exports into a control by
// comparing it with each top-level widget, and InputWindow builds on it. Failed lookups return
// null or an empty list, and the returned pointers own nothing.
TControl* ExerciseForm(const ModuleExports& exports) {
    if (exports.getExerFormAddress == nullptr) return nullptr;
    const void* form = exports.getExerFormAddress();
    if (form == nullptr) return nullptr;
    // The export hands out the complete object; the layer control of a top-level
    // widget is the same object when its most derived address is that one.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        TControl* control = TControl::FromWidget(w);
        if (control != nullptr && dynamic_cast<const void*>(control) == form) return control;
    }
    return nullptr;
}

QWidget* InputWindow(const ModuleExports& exports) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible())
        return modal;
    if (TControl* form = ExerciseForm(exports); form != nullptr && form->Widget()->isVisible())
        return form->Widget();
    // Pop-ups and tool tips are top-level widgets too, so they are excluded by window type; an
    // open menu would otherwise pass for the main window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && TControl::FromWidget(w) == nullptr && w->isWindow() &&
            w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            return w;
    return nullptr;
}

std::vector<TControl*> LayerControls(QWidget* window) {
    std::vector<TControl*> controls;
    if (window == nullptr) return controls;
    if (TControl* self = TControl::FromWidget(window)) controls.push_back(self);
    // findChildren searches the whole subtree but leaves out the window itself, which is why that
    // was added first.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (TControl* c = TControl::FromWidget(w)) controls.push_back(c);
    return controls;
}

QWidget* FindShownWidget(QWidget* window, const QString& key) {
    if (window == nullptr || key.isEmpty()) return nullptr;
    const std::vector<TControl*> controls = LayerControls(window);
    // Names are tried on all controls before any caption, so a late name match beats an earlier
    // caption match. With key "start", a control named "Start" matches here, while one merely
    // captioned "Start" matches in neither loop.
    for (TControl* c : controls)
        if (c->Showing() && c->Name().ToQString().compare(key, Qt::CaseInsensitive) == 0)
            return c->Widget();
    for (TControl* c : controls)
        if (c->Showing() && (c->Caption().ToQString() == key || c->Text().ToQString() == key))
            return c->Widget();
    if (TControl::FromWidget(window) != nullptr) return nullptr;
    // The host's own widgets.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Layer controls embedded in a host window had their turn above. Button text is compared
        // with its mnemonic mark, so "&Save" does not match "Save".
        if (!w->isVisible() || TControl::FromWidget(w) != nullptr) continue;
        if (w->objectName().compare(key, Qt::CaseInsensitive) == 0) return w;
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text() == key)
            return w;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->text() == key) return w;
    }
    return nullptr;
}

std::set<const TControl*> ShownPictures(TControl& form) {
    std::set<const TControl*> pictures;
    for (TControl* c : LayerControls(form.Widget()))
        if (auto* image = dynamic_cast<TImage*>(c);
            image != nullptr && image->Showing() && image->Picture()->Width() > 0)
            pictures.insert(c);
    return pictures;
}
