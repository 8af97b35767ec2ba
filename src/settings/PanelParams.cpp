// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PanelParams.h"

#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TUpDown.h"
#include "settings/TTivornPanelForm.h"

namespace {

// Turns the setting controls of a panel into one text: a recursive walk gathers name and value
// pairs into a list, which is then sorted by name and joined. Check boxes and radio buttons give 1
// or 0, up-downs their position, edits and combo boxes their text.
AnsiString Flag(bool on) {
    return on ? "1" : "0";
}

} // namespace

void CollectParams(const TWinControl* container, LPAR& list) {
    // Emptied before the null test, so a null container gives an empty list and not the caller's
    // old pairs.
    list.Clear();
    if (!container) return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        if (!control) continue;
        const AnsiString kind = control->ClassName();
        const AnsiString& name = control->Name();
        // Exact class names only (the layer has no radio group): a derived control is not a setting
        // of this kind.
        if (kind == "TEdit" || kind == "TComboBox") {
            list.Append({name, control->Text()});
        } else if (kind == "TUpDown") {
            list.Append({name, AnsiString::FromInt(static_cast<TUpDown*>(control)->Position())});
        } else if (kind == "TCheckBox") {
            list.Append({name, Flag(static_cast<TCheckBox*>(control)->Checked())});
        } else if (kind == "TRadioButton") {
            list.Append({name, Flag(static_cast<TRadioButton*>(control)->Checked())});
        } else if (kind == "TGroupBox" || kind == "TPanel") {
            // The recursive call empties the list it is given, so passing `list` itself would lose
            // the pairs gathered so far.
            LPAR nested;
            CollectParams(static_cast<const TWinControl*>(control), nested);
            list.Merge(nested);
        }
    }
}

AnsiString PanelParamsText() {
    if (!TivornPanelForm || !TivornPanelForm->Panel_Tivorn) return AnsiString();
    LPAR list;
    CollectParams(TivornPanelForm->Panel_Tivorn, list);
    AnsiString text;
    FormatParams(list, text);
    return text;
}
