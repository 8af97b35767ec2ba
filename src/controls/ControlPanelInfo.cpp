#include "controls/ControlPanel.h"

#include "platform/ui/TLabel.h"

void ControlPanel::SetInfoMode(int mode) {
    if (mode == -1) mode = 1;
    infoMode_ = mode;
    showInfo_ = mode != 0;
}
void ControlPanel::CreateInfoPanel() {}
void ControlPanel::AddInfoField(int, const AnsiString&) {}
void ControlPanel::ApplyInfoMode(int) {}
void ControlPanel::SetInfoText(int, const AnsiString&) {}
void ControlPanel::AddInfoFields() {}
TLabel* ControlPanel::InfoCaptionLabel(int) const {
    return nullptr;
}
TLabel* ControlPanel::InfoValueLabel(int) const {
    return nullptr;
}
