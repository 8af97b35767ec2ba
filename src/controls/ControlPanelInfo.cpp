// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ControlPanel.h"

#include "platform/ui/TLabel.h"

namespace {

// Colour values hold blue in the high byte and red in the low one, as kBlue and kRed show, so this
// one is blue 0xD1, green 0xA8, red 0x83.
constexpr TColor kInfoPanelColor = 0xD1A883;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kGreen = 0x008000;
constexpr TColor kRed = 0x0000FF;

struct FieldLayout {
    const char* captionName; // null for field 7
    const char* valueName;
    int valueLeft;
    TColor valueColor;
};

// Indexed by field - 1, as are kCaptions, infoCaptions_ and infoValues_, so the rows must stay in
// the order of the Info constants.
const FieldLayout kFields[7] = {
    {"LabelNazwa", "LabelModuleName", 60, kBlue},
    {"LabelCzasMiniony", "LabelTimeExpired", 100, kBlue},
    {"LabelCzasPozostaly", "LabelTimeLeft", 100, kBlue},
    {"LabelPoziomTrudn", "LabelLevel", 136, kBlue},
    {"LabelPoprawne", "LabelCorrect", 136, kGreen},
    {"LabelBledne", "LabelFailed", 136, kRed},
    {nullptr, "LabelLevelNumber", 4, kBlue},
};

const char* const kCaptions[6] = {
    "Moduł:",         "Czas pracy:", "Czas do końca:", "Poziom trudności:",
    "Odp. poprawne:", "Odp. błędne:"};

struct RowFont {
    const char* name;
    int size;
    bool bold;
};

// Guards the array lookups: a field that passes gives an index from 0 to 6.
bool ValidField(int field) {
    return field >= InfoModule && field <= InfoLevelNumber;
}

} // namespace

// Only records the mode, with -1 stored as 1. AddInfoFields reads it while a layout is being
// built, so a later call neither creates the panel nor changes which labels show.
void ControlPanel::SetInfoMode(int mode) {
    if (mode == -1) mode = 1;
    infoMode_ = mode;
    showInfo_ = mode != 0;
}

// The order matters: AddInfoField does nothing without the panel, and ApplyInfoMode does nothing
// until the labels of all the fields exist.
void ControlPanel::AddInfoFields() {
    if (!showInfo_) return;
    CreateInfoPanel();
    for (int field = InfoModule; field <= InfoFailed; ++field)
        AddInfoField(field, AnsiString::FromUtf8(kCaptions[field - 1]));
    AddInfoField(InfoLevelNumber, "");
    ApplyInfoMode(infoMode_);
}

void ControlPanel::CreateInfoPanel() {
    const int W = Width();
    const int H = Height();
    auto* panel = new TPanel(this);
    panel->SetName("PanelInfo");
    panel->SetParent(this);
    panel->SetCaption("");
    panel->Font()->SetName("Arial");
    panel->SetColor(kInfoPanelColor);
    // The width of W / 8 stands only for bars over 1280 wide; the steps below replace it with a
    // larger share. A bar of 1024 gets 1024 / 6 = 170, one of 1025 gets 1025 / 7 = 146.
    panel->SetBounds(8, 8, W / 8, H - 16);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelOuter(bvNone);
    panel->SetBevelWidth(1);
    panel->SetVisible(true);
    panel->BringToFront();
    if (W <= 800)
        panel->SetWidth(W / 5);
    else if (W <= 1024)
        panel->SetWidth(W / 6);
    else if (W <= 1280)
        panel->SetWidth(W / 7);
    infoPanel_ = panel;
}

// Row spacing and font follow the parent's height, and a missing parent counts as 0, the smallest
// case. With a parent of 768, CH = 96 and P = 80, field 3 (k = 2) lands at 96 / 32 + 2 * (80 / 7 +
// 1) = 27.
void ControlPanel::AddInfoField(int field, const AnsiString& caption) {
    if (!infoPanel_ || !ValidField(field)) return;
    const int k = field - 1;
    const int PH = Parent() ? Parent()->Height() : 0;
    const int CH = ClientHeight();
    const int P = infoPanel_->Height();
    int top = 0;
    RowFont font{};
    if (PH <= 600) {
        top = CH / 64 + k * (P / 7 + 1);
        font = {"Arial", 7, false};
    } else if (PH <= 768) {
        top = CH / 32 + k * (P / 7 + 1);
        font = {"MS Sans Serif", 8, false};
    } else {
        // Multiplying before dividing keeps the truncation from adding up over the rows: for P =
        // 80 and k = 5 the offset is 57, not 5 * 11 = 55.
        top = CH / 16 + (k * P) / 7;
        font = {"MS Sans Serif", 8, true};
    }
    const TFontStyles style = font.bold ? TFontStyles{fsBold} : TFontStyles{};
    const FieldLayout& row = kFields[k];
    const auto index = static_cast<std::size_t>(k);

    // The level number has no caption and ignores the row position: it is centred in the panel at
    // four times the row font, 28 or 32.
    if (field == InfoLevelNumber) {
        auto* value = new TLabel(infoPanel_);
        value->SetName(row.valueName);
        value->SetParent(infoPanel_);
        value->SetCaption("");
        value->Font()->SetName("Arial");
        value->Font()->SetSize(4 * font.size);
        value->Font()->SetStyle({fsBold});
        value->SetAutoSize(false);
        value->SetWidth(infoPanel_->Width() - 8);
        value->SetAlignment(taCenter);
        value->SetLeft(4);
        value->SetTop(P / 2 - value->Height() / 2);
        value->Font()->SetColor(row.valueColor);
        infoValues_[index] = value;
        return;
    }

    auto* label = new TLabel(infoPanel_);
    label->SetName(row.captionName);
    label->SetParent(infoPanel_);
    label->SetCaption(caption);
    label->Font()->SetName(font.name);
    label->Font()->SetSize(font.size);
    label->Font()->SetStyle(style);
    label->SetLeft(8);
    label->SetTop(top);
    infoCaptions_[index] = label;

    auto* value = new TLabel(infoPanel_);
    value->SetName(row.valueName);
    value->SetParent(infoPanel_);
    value->SetCaption("");
    value->Font()->SetName(font.name);
    value->Font()->SetSize(font.size);
    value->Font()->SetStyle(style);
    value->Font()->SetColor(row.valueColor);
    value->SetLeft(row.valueLeft);
    value->SetTop(top);
    value->SetAutoSize(false);
    // Ends the label 2 pixels inside the panel's right edge: a panel 170 wide leaves 32 for a
    // value starting at 136.
    value->SetWidth(infoPanel_->Width() - row.valueLeft - 2);
    infoValues_[index] = value;
}

// Mode 0 hides everything, 1 shows only the level number, 2 shows everything but that number, and
// other modes leave visibility as it was. The loop checks all labels first, so the calls below can
// use them without null tests.
void ControlPanel::ApplyInfoMode(int mode) {
    for (int field = InfoModule; field <= InfoLevelNumber; ++field) {
        if (!InfoValueLabel(field)) return;
        if (field != InfoLevelNumber && !InfoCaptionLabel(field)) return;
    }
    bool name = false;
    bool fields = false;
    bool levelNumber = false;
    switch (mode) {
    case 0:
        break;
    case 1:
        levelNumber = true;
        break;
    case 2:
        name = fields = true;
        break;
    default:
        return;
    }
    InfoCaptionLabel(InfoModule)->SetVisible(name);
    InfoValueLabel(InfoModule)->SetVisible(fields);
    for (int field = InfoTimeExpired; field <= InfoFailed; ++field) {
        InfoCaptionLabel(field)->SetVisible(fields);
        InfoValueLabel(field)->SetVisible(fields);
    }
    InfoValueLabel(InfoLevelNumber)->SetVisible(levelNumber);
}

// Text for an invalid field or a label not yet created is dropped, not kept for later, so set it
// after the layout is built.
void ControlPanel::SetInfoText(int field, const AnsiString& text) {
    if (TLabel* label = InfoValueLabel(field)) label->SetCaption(text);
}

TLabel* ControlPanel::InfoCaptionLabel(int field) const {
    if (!ValidField(field)) return nullptr;
    return infoCaptions_[static_cast<std::size_t>(field - 1)];
}

TLabel* ControlPanel::InfoValueLabel(int field) const {
    if (!ValidField(field)) return nullptr;
    return infoValues_[static_cast<std::size_t>(field - 1)];
}
