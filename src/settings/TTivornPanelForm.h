// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/CThisPanelCont.h"

class TPanel;

/// The settings form. The host embeds its panel Panel_Tivorn, which holds every
/// settings control, in its own settings window, or shows the whole form as a
/// dialog with "&Zastosuj" and "&Anuluj".
class TTivornPanelForm : public CThisPanelCont {
public:
    /// Builds every settings control on Panel_Tivorn; the controls are owned by
    /// `owner` (the host's application object), as the form itself is.
    explicit TTivornPanelForm(TComponent* owner);
    ~TTivornPanelForm() override;

    AnsiString ClassName() const override { return "TTivornPanelForm"; }

    /// The panel the host embeds; freed with this form.
    TPanel* Panel_Tivorn = nullptr;
};

/// The module's settings form, or null while the module is not initialised.
extern TTivornPanelForm* TivornPanelForm;
