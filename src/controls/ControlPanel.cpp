// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ControlPanel.h"

#include "controls/CClock.h"
#include "controls/ControlButton.h"
#include "controls/SizeSearch.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace {

constexpr TColor kBarColor = 0xD3AA85;
constexpr TColor kNewButtonFace = 0x00FF00;
constexpr TColor kPressedFace = 0x00FFFF;
constexpr TColor kReleasedFace = 0xFFFFFF;

struct SlotText {
    const char* name;
    const char* caption; // UTF-8
};

// Slot 8's caption depends on the layout; AddButton is told which.
const SlotText kSlots[9] = {
    {"PDobrze", "DOBRZE"},
    {"PZle", "ŹLE"},
    {"PMinalCzas", "MINĄŁ CZAS"},
    {"", ""},
    {"PDalej", "DALEJ"},
    {"PTak", "TAK"},
    {"PNie", "NIE"},
    {"PGotowe", "GOTOWE"},
    {"PNext", "NASTĘPNE"},
};

// The bars alive in this binary. Its destructor runs when the binary is unloaded (or
// at exit); with the application still running it frees what is left, since the
// owner's tree would otherwise keep objects whose code is gone.
struct BarRegistry {
    std::vector<ControlPanel*> bars;
    ~BarRegistry() {
        if (QCoreApplication::instance()) ControlPanel::FreeAll();
        bars.clear();
    }
};
BarRegistry g_registry;

} // namespace

int ControlPanel::LiveCount() {
    return static_cast<int>(g_registry.bars.size());
}

void ControlPanel::FreeAll() {
    // Each destructor takes its bar out of the list.
    while (!g_registry.bars.empty())
        delete g_registry.bars.back();
}

ControlPanel::ControlPanel(TComponent* owner, const AnsiString& archivePath)
    : TPanel(owner), archive_(archivePath.ToUtf8()) {
    showInfo_ = true;
    margin_ = 0.06f;
    SetBevelWidth(1);
    SetBevelInner(bvRaised);
    SetBevelOuter(bvSpace);
    SetColor(kBarColor);
    boldMessage_ = false;
    boldCaptions_ = false;
    Clear();
    infoMode_ = 1;
    g_registry.bars.push_back(this);
}

ControlPanel::~ControlPanel() {
    std::erase(g_registry.bars, this);
    Clear();
    // The archive closes with the member, before the panel goes.
}

void ControlPanel::Notification(TComponent* component, bool inserted) {
    TPanel::Notification(component, inserted);
    if (inserted) return;
    for (auto& button : buttons_)
        if (button == component) button = nullptr;
    if (component == speakerImage_) speakerImage_ = nullptr;
    if (component == clock_) clock_ = nullptr;
    if (component == feedbackLabel_) feedbackLabel_ = nullptr;
    if (component == infoPanel_) {
        // Its labels belong to it and go with it.
        infoPanel_ = nullptr;
        infoCaptions_.fill(nullptr);
        infoValues_.fill(nullptr);
    }
}

void ControlPanel::Clear() {
    for (int i = ControlCount() - 1; i >= 0; --i)
        delete Controls(i);
    buttons_.fill(nullptr);
    speakerImage_ = nullptr;
    clock_ = nullptr;
    feedbackLabel_ = nullptr;
    infoPanel_ = nullptr;
    infoCaptions_.fill(nullptr);
    infoValues_.fill(nullptr);
}

void ControlPanel::BuildLayout(int layoutType, bool speaker, bool clock, int percent,
                               bool boldMessage, bool boldCaptions) {
    Clear();
    rightPercent_ = std::max(percent, 10);
    boldMessage_ = boldMessage;
    boldCaptions_ = boldCaptions;
    BuildLayoutType(layoutType, speaker, clock);
}

ControlButton* ControlPanel::Button(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[static_cast<std::size_t>(slot)];
}

ControlButton* ControlPanel::AddButton(int slot, bool mouseColours) {
    auto* button = new ControlButton(this);
    button->SetName(kSlots[slot].name);
    button->SetParent(this);
    button->SetCaption(AnsiString::FromUtf8(kSlots[slot].caption));
    button->Font()->SetName("Arial");
    button->Canvas()->Font()->SetName("Arial");
    button->SetColor(kNewButtonFace);
    if (mouseColours) {
        button->OnMouseDown = [this](TObject* sender, TMouseButton, TShiftState, int, int) {
            ButtonMouseDown(sender);
        };
        button->OnMouseUp = [this](TObject* sender, TMouseButton, TShiftState, int, int) {
            ButtonMouseUp(sender);
        };
    }
    buttons_[static_cast<std::size_t>(slot)] = button;
    return button;
}

void ControlPanel::ButtonMouseDown(TObject* sender) {
    if (auto* button = dynamic_cast<ControlButton*>(sender)) button->SetColor(kPressedFace);
}

void ControlPanel::ButtonMouseUp(TObject* sender) {
    if (auto* button = dynamic_cast<ControlButton*>(sender)) button->SetColor(kReleasedFace);
}

void ControlPanel::FitCaptions(ControlButton* b1, ControlButton* b2, ControlButton* b3,
                               int maxWidth, int maxHeight) {
    FitCaptions(b1, b2, b3, nullptr, maxWidth, maxHeight);
}

void ControlPanel::FitCaptions(ControlButton* b1, ControlButton* b2, ControlButton* b3,
                               ControlButton* b4, int maxWidth, int maxHeight) {
    ControlButton* buttons[] = {b1, b2, b3, b4};
    bool any = false;
    for (ControlButton* b : buttons) {
        if (!b) continue;
        any = true;
        b->Canvas()->Font()->SetSize(1);
        b->Font()->SetSize(1);
        if (boldCaptions_) {
            b->Canvas()->Font()->SetStyle({fsBold});
            b->Font()->SetStyle({fsBold});
        }
    }
    if (!any) return;
    CaptionFit fit{maxWidth, maxHeight, boldCaptions_, {}, {}, {}};
    for (int i = 0; i < 4; ++i) {
        if (!buttons[i]) continue;
        const TFont* font = buttons[i]->Canvas()->Font();
        fit.captions[i] = buttons[i]->Caption();
        fit.fonts[i] = font->Name() + (font->Style().Contains(fsBold) ? "/b" : "") +
                       (font->Style().Contains(fsItalic) ? "/i" : "");
    }
    for (const CaptionFit& known : captionFits_) {
        if (known.maxWidth != fit.maxWidth || known.maxHeight != fit.maxHeight ||
            known.bold != fit.bold || known.captions != fit.captions || known.fonts != fit.fonts)
            continue;
        for (int i = 0; i < 4; ++i)
            if (buttons[i]) buttons[i]->Canvas()->Font()->SetSize(known.sizes[i]);
        return;
    }
    // The captions grow together one size a round until one no longer fits the box;
    // those that still fit at that size grow once more in the round it fails. The
    // cap only guards against a box no caption ever reaches (a text without extent).
    constexpr int kMaxRounds = 10000;
    auto fitsAt = [&](ControlButton* b, int size) {
        b->Canvas()->Font()->SetSize(size);
        const TSize extent = b->Canvas()->TextExtent(b->Caption() + ".");
        return extent.cx < maxWidth && extent.cy < maxHeight;
    };
    // Looked for first where the captions, measured at one size, reach the box.
    constexpr int kMeasuredAt = 20;
    int guess = kMaxRounds;
    for (ControlButton* b : buttons) {
        if (!b) continue;
        b->Canvas()->Font()->SetSize(kMeasuredAt);
        const TSize extent = b->Canvas()->TextExtent(b->Caption() + ".");
        guess = std::min({guess, SizeSearch::Proportional(kMeasuredAt, extent.cx, maxWidth),
                          SizeSearch::Proportional(kMeasuredAt, extent.cy, maxHeight)});
    }
    const int failing = SizeSearch::FirstNotFitting(
        [&](int size) {
            for (ControlButton* b : buttons)
                if (b && !fitsAt(b, size)) return false;
            return true;
        },
        kMaxRounds + 1, guess);
    for (ControlButton* b : buttons)
        if (b)
            b->Canvas()->Font()->SetSize(failing <= kMaxRounds && fitsAt(b, failing) ? failing + 1
                                                                                     : failing);
    for (int i = 0; i < 4; ++i)
        if (buttons[i]) fit.sizes[i] = buttons[i]->Canvas()->Font()->Size();
    // A bar keeps a few sizes (its layouts, a resized window): more means sizes
    // that come no more.
    constexpr std::size_t kKeptFits = 32;
    if (captionFits_.size() >= kKeptFits) captionFits_.clear();
    captionFits_.push_back(fit);
}
