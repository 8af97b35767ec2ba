#include "controls/InfoPanel.h"

#include "platform/ui/TLabel.h"

InfoPanel::InfoPanel(TComponent* owner) : TPanel(owner) {}
InfoPanel::~InfoPanel() = default;
void InfoPanel::ShowSummary(const TRN_RESULTS&, TDateTime) {}
TLabel* InfoPanel::ValueLabel(int value) const {
    if (value < 0 || value >= ValueCount) return nullptr;
    return values_[static_cast<std::size_t>(value)];
}
AnsiString InfoPanel::FormatPercent(long long value) {
    return AnsiString::FromInt(value);
}
