// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/CClock.h"
#include "controls/ControlButton.h"
#include "controls/ControlPanel.h"
#include "controls/SizeSearch.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHiddenMark = 1;
// Only a guard: the verdict outgrows any bar long before.
constexpr int kMaxFeedbackSize = 10000;

struct FeedbackText {
    const char* text; // UTF-8
    TColor color;
};

// Indexed by FeedbackKind, so the rows must keep the order of its values 0 to 4; FeedbackEmpty (5)
// has no row.
const FeedbackText kFeedback[5] = {
    {"DOBRZE", 0x008000},
    {"ŹLE", 0x0000FF},
    {"MINĄŁ CZAS", 0x000000},
    {"PROSZĘ POPRAWIĆ", 0x000000},
    {"PRAWIDŁOWE WYKONANIE", 0x000000},
};

// Matches the component name, not the caption. TColor holds blue, green, red from the high byte
// down, so 0x0000FF is red and 0xFF0000 blue.
TColor CaptionColorOf(const AnsiString& name, TColor other) {
    if (name == "PTak" || name == "PDobrze") return 0x008000;
    if (name == "PNie" || name == "PZle") return 0x0000FF;
    if (name == "PGotowe" || name == "PMinalCzas" || name == "PDalej" || name == "PNext")
        return 0xFF0000;
    return other;
}

} // namespace

void ControlPanel::ShowFeedback(int kind) {
    if (feedbackLabel_) RemoveFeedback();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetVisible(false);

    auto* label = new TLabel(this);
    label->SetParent(this);
    feedbackLabel_ = label;
    // Measured once its font and text are set and its size chosen, not at every
    // step on the way: each font measured is a font lookup.
    label->SetAutoSize(false);
    label->Font()->SetName("Arial");
    label->SetVisible(false);
    label->Font()->SetSize(1);
    if (boldMessage_) label->Font()->SetStyle({fsBold});
    // One reference text sizes every kind, so the words keep one size.
    label->SetCaption(AnsiString::FromUtf8("PROSZĘ POPRAWIĆ"));

    const double m = margin_;
    const int W = Width();
    const int H = Height();
    const FeedbackFit& fit = feedbackFit_;
    // Only the last fit is kept. Everything that changes the measured size must be compared here:
    // bar size, boldness and margin.
    if (fit.width == W && fit.height == H && fit.bold == boldMessage_ && fit.margin == m) {
        label->Font()->SetSize(fit.size);
        label->SetAutoSize(true);
    } else {
        // With the margin at 0.06, 7 * m is 0.42, so a bar 1000 x 100 gives a box of 580 x 58. The
        // test below is strict: the label must stay under both numbers.
        const int maxHeight = static_cast<int>(std::trunc(H - 7 * m * H));
        const int maxWidth = static_cast<int>(std::trunc(W - 7 * m * W));
        // The largest size below the first one that no longer fits; a bar too small
        // for even the smallest font keeps size 1 rather than 0.
        constexpr int kMeasuredAt = 20;
        label->Font()->SetSize(kMeasuredAt);
        label->SetAutoSize(true);
        const int guess =
            std::min(SizeSearch::Proportional(kMeasuredAt, label->Width(), maxWidth),
                     SizeSearch::Proportional(kMeasuredAt, label->Height(), maxHeight));
        const int failing = SizeSearch::FirstNotFitting(
            [&](int size) {
                // Measuring changes the label's own font, and auto-size must be on for Width() and
                // Height() to follow it. The last size tried need not be the answer, so the size
                // is set again after the search.
                label->Font()->SetSize(size);
                return label->Width() < maxWidth && label->Height() < maxHeight;
            },
            kMaxFeedbackSize, guess);
        label->Font()->SetSize(std::max(1, failing - 1));
        feedbackFit_ = {W, H, boldMessage_, m, label->Font()->Size()};
    }
    label->SetVisible(true);

    // The range check also guards the table index. A kind outside 0 to 5 leaves the reference text
    // showing.
    if (kind >= FeedbackDobrze && kind <= FeedbackPrawidlowe) {
        const FeedbackText& f = kFeedback[kind];
        label->SetCaption(AnsiString::FromUtf8(f.text));
        label->Font()->SetColor(f.color);
    } else if (kind == FeedbackEmpty) {
        label->SetCaption(" ");
        label->SetVisible(false);
    }
    // Centred only now, since the caption just set changes the auto-sized label's width.
    label->SetTop((H - label->Height()) / 2);
    label->SetLeft((W - label->Width()) / 2);
}

void ControlPanel::RemoveFeedback() {
    if (!feedbackLabel_) return;
    TLabel* label = feedbackLabel_;
    label->SetVisible(false);
    // Cleared before the delete, so nothing that runs during it can reach the dying label through
    // the member.
    feedbackLabel_ = nullptr;
    delete label;
}

void ControlPanel::RestoreControls(bool restoreAll) {
    // Each control shown on a shown bar costs a round trip to the X server (Qt
    // asks where the pointer is, for enter and leave events). While none is
    // shown (so none has the focus to lose), the bar is hidden meanwhile and
    // only its own showing asks.
    bool noneShown = Showing();
    for (int i = 0; i < ControlCount() && noneShown; ++i)
        noneShown = Controls(i) == feedbackLabel_ || !Controls(i)->Showing();
    if (noneShown) SetVisible(false);
    RemoveFeedback();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (restoreAll) {
            c->SetVisible(true);
            c->SetTag(0);
        } else if (c->Tag() != kHiddenMark) {
            c->SetVisible(true);
        }
    }
    if (noneShown) SetVisible(true);
}

void ControlPanel::SetButtonHandler(int slot, TNotifyEvent handler) {
    if (slot == SlotSpeaker) {
        if (speakerImage_) speakerImage_->OnClick = std::move(handler);
        return;
    }
    // An empty slot drops the handler, so the layout has to be built first.
    if (ControlButton* button = Button(slot)) button->OnClick = std::move(handler);
}

void ControlPanel::SetButtonColor(TColor color) {
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* button = dynamic_cast<ControlButton*>(Controls(i))) button->SetColor(color);
    Repaint();
}

void ControlPanel::SetCaptionColors(TColor otherColor) {
    for (int i = 0; i < ControlCount(); ++i) {
        auto* button = dynamic_cast<ControlButton*>(Controls(i));
        if (!button) continue;
        const TColor color = CaptionColorOf(button->Name(), otherColor);
        // Both fonts are set because the button paints its caption with the canvas font; Font() is
        // only kept in step.
        button->Font()->SetColor(color);
        button->Canvas()->Font()->SetColor(color);
    }
    Repaint();
}

void ControlPanel::SetFrameWidth(int width) {
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* button = dynamic_cast<ControlButton*>(Controls(i))) button->SetFrameWidth(width);
    Repaint();
}

void ControlPanel::SetButtonVisible(bool visible, const AnsiString& name) {
    for (int i = 0; i < ControlCount(); ++i) {
        auto* button = dynamic_cast<ControlButton*>(Controls(i));
        if (!button || button->Name() != name) continue;
        button->SetVisible(visible);
        button->SetTag(visible ? 0 : kHiddenMark);
    }
}

void ControlPanel::HideClock() {
    if (!clock_) return;
    clock_->SetVisible(false);
    clock_->SetTag(kHiddenMark);
}

void ControlPanel::ShowClock() {
    if (!clock_) return;
    clock_->SetVisible(true);
    clock_->SetTag(0);
}

void ControlPanel::SetClockFraction(double fraction) {
    if (clock_) clock_->SetFraction(fraction);
}

void ControlPanel::SetCursorAll(TCursor cursor) {
    SetCursor(cursor);
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetCursor(cursor);
}
