#pragma once

#include "platform/ui/TForm.h"

class TPanel;

/// The settings form. It is never shown itself: the host embeds its panel
/// Panel_Tivorn, which holds every settings control, in its own settings window.
class TTivornPanelForm : public TForm {
public:
    explicit TTivornPanelForm(TComponent* owner);
    ~TTivornPanelForm() override;

    AnsiString ClassName() const override { return "TTivornPanelForm"; }

    /// The panel the host embeds; owned by this form and freed with it.
    TPanel* Panel_Tivorn;
};

/// The module's settings form, or null while the module is not initialised.
extern TTivornPanelForm* TivornPanelForm;
