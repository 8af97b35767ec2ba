#include "settings/TTivornPanelForm.h"

#include "platform/ui/TPanel.h"

TTivornPanelForm* TivornPanelForm = nullptr;

namespace {

// Room for the settings controls that fill the panel.
constexpr int kPanelWidth = 480;
constexpr int kPanelHeight = 400;

} // namespace

TTivornPanelForm::TTivornPanelForm(TComponent* owner) : TForm(owner) {
    SetName("TivornPanelForm");
    SetBounds(0, 0, kPanelWidth, kPanelHeight);
    Panel_Tivorn = new TPanel(this);
    Panel_Tivorn->SetName("Panel_Tivorn");
    Panel_Tivorn->SetParent(this);
    Panel_Tivorn->SetBounds(0, 0, kPanelWidth, kPanelHeight);
    Panel_Tivorn->SetCaption("");
}

TTivornPanelForm::~TTivornPanelForm() = default;
