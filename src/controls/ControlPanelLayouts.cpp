// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen bar layouts. Every size is a fraction of the bar's width W and height H
// taken when the layout is built, with the margin factor m; reals are truncated toward
// zero and integer divisions truncate.

#include "controls/BarBitmaps.h"
#include "controls/CClock.h"
#include "controls/ControlButton.h"
#include "controls/ControlPanel.h"
#include "platform/ui/TImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Truncation toward zero; values beyond the int range (a huge percent) saturate
// rather than overflow.
int T(double value) {
    // NaN fails both range tests below, and casting it to int would be undefined.
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

void Place(ControlButton* b, int left, int top, int width, int height) {
    b->SetBounds(left, top, width, height);
}

constexpr int kMaxComputedPercent = 1000;

} // namespace

// Narrows one shared text box until each caption lies within its own button's face. Unused places
// are passed as null. Captions and button widths must be set before the call, because both are
// measured here.
void ControlPanel::FitCaptionsToButtons(ControlButton* b1, ControlButton* b2, ControlButton* b3,
                                        ControlButton* b4, int maxHeight) {
    ControlButton* buttons[] = {b1, b2, b3, b4};
    // The face is the button less its 3-pixel border on each side.
    auto face = [](const ControlButton* b) { return b->Width() - 6; };
    // The largest int marks that no button was given. Otherwise the narrowest face sets the
    // starting box: buttons 32 and 68 wide give min(26, 62) = 26.
    int bound = std::numeric_limits<int>::max();
    for (const ControlButton* b : buttons)
        if (b) bound = std::min(bound, face(b));
    if (bound == std::numeric_limits<int>::max()) return;
    // The fit stops one size past the box, so the box is narrowed until every caption
    // ends up on its face: the widest such box, searched by halving (a narrower box
    // never gives larger fonts).
    auto fitsAt = [&](int box) {
        // Each probe really sets the fonts, so the captions are measured as they will be drawn,
        // and the last probe leaves its fonts behind.
        FitCaptions(b1, b2, b3, b4, box, maxHeight);
        for (ControlButton* b : buttons)
            if (b && b->Canvas()->TextWidth(b->Caption()) > face(b)) return false;
        return true;
    };
    // A successful probe has already put the right fonts in place.
    if (fitsAt(bound)) return;
    int fits = 0; // a box of 0 leaves size 1, the least there is
    // Known not to fit. From 26 the search tries 13, then 19 if 13 fits or 6 if it does not. A
    // bound of 0 or less skips the loop and ends with box 0.
    int fails = bound;
    while (fails - fits > 1) {
        const int middle = fits + (fails - fits) / 2;
        (fitsAt(middle) ? fits : fails) = middle;
    }
    // The last probe may have been one that failed, so the widest fitting box is applied once
    // more.
    FitCaptions(b1, b2, b3, b4, fits, maxHeight);
}

// Works out the right-hand area and creates the optional clock and speaker in it, so a layout
// calls it before placing its buttons. kR and kB scale the margins at the right and the bottom, kS
// the gap left of each square in a row. R2 is the part the buttons may use, beside the squares in
// a row and below them otherwise.
ControlPanel::Frame ControlPanel::BuildCommon(bool speaker, bool clock, double kR, double kB,
                                              SizeRule rule, double kS) {
    Frame f;
    const double m = margin_;
    f.W = Width();
    f.H = Height();
    const int W = f.W;
    const int H = f.H;
    // Beyond ten bar widths the right-hand area means nothing more, and the sums below
    // would leave the int range.
    const int percent = std::min(rightPercent_, kMaxComputedPercent);
    // W = 1000, H = 100, 20 percent and m = 0.05 give a = 200. With kR = 1 and kB = 0.5 the area
    // then runs from 800 to 990 across and from 5 to 97 down.
    const int a = W * percent / 100;
    f.a = a;
    // A reference, so narrowing R further down also changes the frame the caller receives.
    Area& R = f.R;
    R.left = W - a;
    R.top = T(H * m);
    R.right = T(W - kR * m * a);
    R.bottom = T(H - kB * m * H);

    const int n = 1 + (speaker ? 1 : 0) + (clock ? 1 : 0);
    // Stays -1 when neither item is wanted; a column layout still adds it to the top of R2.
    int s = -1;
    if (n > 1) {
        const double Rw = R.Width();
        const double Rh = R.Height();
        switch (rule) {
        // The squares share the width with one equal part for the buttons, less two gaps, and are
        // capped by the height. Both items in an area of 190 x 92 with a = 200 and m = 0.05 give
        // (190 - 20) / 3, so s is 56.
        case SizeRule::Row: {
            const double x = (Rw - 2 * m * a) / n;
            s = x > Rh ? T(Rh) : T(x);
            break;
        }
        // Sized for two squares side by side whatever n is, so a lone item is as large as one of a
        // pair. In 190 x 90 the width allows 90 and the height (90 - 5) / 2 = 42.5, so s is 42.
        case SizeRule::Column: {
            const double x = (Rw - m * a) / 2;
            const double y = (Rh - m * H) / 2;
            s = x > y ? T(y) : T(x);
            break;
        }
        // As for a column, but the squares may take two thirds of the height: (90 - 5) * 2 / 3
        // gives 56, and less is left below for the button.
        case SizeRule::TwoThirds: {
            const double x = (Rw - m * a) / 2;
            const double y = (Rh - m * H) * 2 / 3;
            s = x > y ? T(y) : T(x);
            break;
        }
        }
    }
    f.s = s;
    const bool row = rule == SizeRule::Row;

    if (clock) {
        clock_ = new CClock(this, &archive_);
        clock_->SetParent(this);
        clock_->SetSize(s);
        clock_->SetLeft(R.right - s);
        clock_->SetTop(R.top);
        // Moving the right edge before the speaker is placed puts the speaker left of the clock.
        // With s = 56 and kS = 0.5, 990 becomes 929; the speaker then takes 873 to 929 and the
        // edge ends at 868.
        if (row) R.right = T(R.right - kS * m * a - s);
    }
    if (speaker) {
        speakerImage_ = new TImage(this);
        speakerImage_->SetParent(this);
        speakerImage_->SetStretch(true);
        // Only the size matters here; the place depends on the rule and is set below.
        speakerImage_->SetBounds(speakerImage_->Left(), speakerImage_->Top(), s, s);
        archive_.LoadBitmap(BarBitmaps::Speaker(), speakerImage_);
        if (row) {
            speakerImage_->SetLeft(R.right - s);
            speakerImage_->SetTop(R.top);
            R.right = T(R.right - kS * m * a - s);
        } else {
            // Leaves room for a clock at the right even when there is none. The layouts that are
            // not rows move the speaker again once their buttons are placed.
            speakerImage_->SetLeft(T(R.right - 2 * s - m * a));
            speakerImage_->SetTop(R.top);
        }
    }
    // Copied only after a row has narrowed R, so both have the same right edge. Without a row, R2
    // starts one margin below the squares: 5 + 5 + 42 = 52.
    f.R2 = R;
    if (!row) f.R2.top = T(m * H + R.top + s);
    return f;
}

/// One layout type: the factors of the common steps, then the buttons' builder
/// with what it is given.
struct ControlPanel::BarLayout {
    double kR;
    double kB;
    SizeRule rule;
    double kS;
    void (ControlPanel::*buttons)(const Frame&, const BarLayout&, bool speaker);
    /// The builder's buttons, in creation order.
    std::array<int, 3> order{};
    /// NASTĘPNE as well, when the bar has a speaker.
    bool next = false;
    /// The triple's button height from half the area in reals (layout 0) rather
    /// than in integers (layout 5).
    bool halfInReals = false;
};

void ControlPanel::BuildLayoutType(int layoutType, bool speaker, bool clock) {
    using P = ControlPanel;
    constexpr auto Row = SizeRule::Row;
    static const BarLayout kLayouts[] = {
        {1, 0.5, Row, 0.5, &P::BuildRowTriple, {SlotTak, SlotNie, SlotGotowe}, false, true},
        {1, 1, SizeRule::Column, 0, &P::BuildColumnTriple, {SlotTak, SlotNie, SlotGotowe}},
        {0.5, 1, Row, 1, &P::BuildDalej},
        {1, 1, SizeRule::TwoThirds, 0, &P::BuildDalejUnderItems},
        {0.5, 1, Row, 0.5, &P::BuildMinalAndDalej},
        {1, 1, Row, 1, &P::BuildRowTriple, {SlotDobrze, SlotZle, SlotMinalCzas}},
        {1, 1, SizeRule::Column, 0, &P::BuildColumnTriple, {SlotDobrze, SlotZle, SlotMinalCzas}},
        {0.5, 1, Row, 0.5, &P::BuildBottomRow},
        {0.5, 1, Row, 0.5, &P::BuildBottomRow, {}, true},
        {0.5, 1, Row, 1, &P::BuildWideDalej, {}, true},
        {1, 0.5, Row, 0.5, &P::BuildCentredTriple, {SlotGotowe, SlotTak, SlotNie}},
        {0.5, 1, Row, 0.5, &P::BuildCentredTriple, {SlotMinalCzas, SlotDobrze, SlotZle}},
        {0.5, 1, Row, 1, &P::BuildDalej, {}, true},
        {0.5, 1, Row, 0.5, &P::BuildCentredTriple, {SlotMinalCzas, SlotDobrze, SlotZle}, true},
        {0.5, 1, Row, 0.5, &P::BuildDalejAndMinal},
    };
    // Any other number leaves the bar empty.
    if (layoutType < 0 || layoutType >= static_cast<int>(std::size(kLayouts))) return;
    const BarLayout& layout = kLayouts[layoutType];
    const Frame f = BuildCommon(speaker, clock, layout.kR, layout.kB, layout.rule, layout.kS);
    (this->*layout.buttons)(f, layout, speaker);
    AddInfoFields();
}

// Layouts 0 and 5: two buttons side by side over a wide one, the items in a row.
void ControlPanel::BuildRowTriple(const Frame& f, const BarLayout& layout, bool) {
    const double m = margin_;
    ControlButton* left = AddButton(layout.order[0], false);
    ControlButton* right = AddButton(layout.order[1], false);
    ControlButton* wide = AddButton(layout.order[2], false);
    const int r2w = f.R2.Width();
    const int h =
        layout.halfInReals ? T(f.R.Height() / 2.0 - m * f.H) : T(f.R.Height() / 2 - m * f.H);
    const int w = T(r2w / 2 - r2w * m / 2);
    Place(left, f.R.left, f.R.top, w, h);
    Place(right, f.R2.right - w, f.R.top, w, h);
    Place(wide, f.R.left, f.R.bottom - h, r2w, h);
    FitCaptionsToButtons(left, right, wide, nullptr, h);
}

namespace {

// Column layouts put the speaker and the clock over their buttons at the end.
void CentreOver(TControl* item, const ControlButton* button) {
    // Reads the button's bounds, so the button must be placed first. A 42-pixel item over a button
    // at 800 that is 90 wide goes to 800 + 45 - 21 = 824.
    if (item) item->SetLeft(button->Left() + button->Width() / 2 - item->Width() / 2);
}

} // namespace

// Layouts 1 and 6: as the row triple, under the items, which are centred over
// the two upper buttons.
void ControlPanel::BuildColumnTriple(const Frame& f, const BarLayout& layout, bool) {
    const double m = margin_;
    ControlButton* left = AddButton(layout.order[0], false);
    ControlButton* right = AddButton(layout.order[1], false);
    ControlButton* wide = AddButton(layout.order[2], false);
    const int r2w = f.R2.Width();
    const int r2h = f.R2.Height();
    const int h = T(r2h / 2 - r2h * m);
    const int w = T(r2w / 2 - r2w * m / 2);
    Place(left, f.R2.left, f.R2.top, w, h);
    Place(right, f.R2.right - w, f.R2.top, w, h);
    Place(wide, f.R2.left, f.R.bottom - h, r2w, h);
    FitCaptionsToButtons(left, right, wide, nullptr, h);
    CentreOver(speakerImage_, left);
    CentreOver(clock_, right);
}

// Layouts 2 and 12: DALEJ centred, NASTĘPNE to its left.
void ControlPanel::BuildDalej(const Frame&, const BarLayout& layout, bool speaker) {
    ControlButton* dalej = BuildCentredDalej();
    ControlButton* next = nullptr;
    if (layout.next && speaker) {
        next = AddButton(SlotNext, true);
        Place(next, T(dalej->Left() - dalej->Width() - 0.01 * Width()), dalej->Top(),
              dalej->Width(), dalej->Height());
    }
    FitCaptions(dalej, next, nullptr, Width() / 8, T(0.42 * Height()));
}

// Layout 3.
void ControlPanel::BuildDalejUnderItems(const Frame& f, const BarLayout&, bool) {
    const double m = margin_;
    ControlButton* dalej = AddButton(SlotDalej, false);
    const int r2w = f.R2.Width();
    const int r2h = f.R2.Height();
    const int h = T(r2h - r2h * m);
    Place(dalej, f.R2.left, f.R.bottom - h, r2w, h);
    FitCaptionsToButtons(dalej, nullptr, nullptr, nullptr, h);
    if (clock_) clock_->SetLeft(f.R.right - clock_->Width());
    if (speakerImage_) {
        const int right = clock_ ? T(clock_->Left() - m * f.a) : f.R.right;
        speakerImage_->SetLeft(right - speakerImage_->Width());
    }
}

// Layout 4.
void ControlPanel::BuildMinalAndDalej(const Frame& f, const BarLayout&, bool) {
    const double m = margin_;
    ControlButton* dalej = AddButton(SlotDalej, false);
    ControlButton* minal = AddButton(SlotMinalCzas, false);
    const int r2w = f.R2.Width();
    const int w = T(0.45 * r2w - 0.3 * m * r2w);
    const int h = T(0.8 * f.R.Height() - m * f.H);
    Place(minal, f.R.left, f.R.bottom - h, w, h);
    Place(dalej, T(m * r2w + minal->Left() + minal->Width()), minal->Top(), w, h);
    FitCaptionsToButtons(dalej, minal, nullptr, nullptr, h);
    dalej->Canvas()->Font()->SetSize(minal->Canvas()->Font()->Size());
}

// Layouts 7 and 8: MINĄŁ CZAS, DOBRZE, ŹLE in a row, NASTĘPNE ZDANIE to their left.
void ControlPanel::BuildBottomRow(const Frame& f, const BarLayout& layout, bool speaker) {
    const double m = margin_;
    ControlButton* dobrze = AddButton(SlotDobrze, false);
    ControlButton* zle = AddButton(SlotZle, false);
    ControlButton* minal = AddButton(SlotMinalCzas, false);
    ControlButton* next = layout.next && speaker ? AddButton(SlotNext, false) : nullptr;
    if (next) next->SetCaption(AnsiString::FromUtf8("NASTĘPNE ZDANIE"));
    const int r2w = f.R2.Width();
    const int w = T(0.3 * r2w - 0.3 * m * r2w);
    const int h = T(0.8 * f.R.Height() - m * f.H);
    Place(minal, f.R.left, f.R.bottom - h, w, h);
    Place(dobrze, T(m * r2w + minal->Left() + minal->Width()), minal->Top(), w, h);
    Place(zle, T(m * r2w + dobrze->Left() + dobrze->Width()), minal->Top(), w, h);
    if (next) Place(next, T(minal->Left() - dobrze->Width() - m * r2w), minal->Top(), w, h);
    FitCaptionsToButtons(dobrze, zle, minal, next, h);
}

// Layout 9: DALEJ across the area, NASTĘPNE ZDANIE to its left.
void ControlPanel::BuildWideDalej(const Frame& f, const BarLayout& layout, bool speaker) {
    const double m = margin_;
    ControlButton* dalej = AddButton(SlotDalej, false);
    ControlButton* next = layout.next && speaker ? AddButton(SlotNext, false) : nullptr;
    if (next) next->SetCaption(AnsiString::FromUtf8("NASTĘPNE ZDANIE"));
    const int r2w = f.R2.Width();
    const int h = T(0.7 * f.R.Height() - m * f.H);
    Place(dalej, f.R.left, f.R.bottom - h, r2w, h);
    if (next) Place(next, T(dalej->Left() - r2w - m * r2w), dalej->Top(), r2w, h);
    FitCaptionsToButtons(dalej, next, nullptr, nullptr, h);
}

// Layouts 10, 11 and 13.
void ControlPanel::BuildCentredTriple(const Frame&, const BarLayout& layout, bool speaker) {
    BuildCentredTriple(layout.order[0], layout.order[1], layout.order[2], layout.next && speaker);
}

// Layout 14: DALEJ centred, MINĄŁ CZAS to its left.
void ControlPanel::BuildDalejAndMinal(const Frame&, const BarLayout&, bool) {
    ControlButton* dalej = BuildCentredDalej();
    ControlButton* minal = AddButton(SlotMinalCzas, true);
    const int w = Width() / 7;
    Place(minal, T(dalej->Left() - w - 0.01 * Width()), dalej->Top(), w, dalej->Height());
    FitCaptions(dalej, minal, nullptr, Width() / 8, T(0.42 * Height()));
}

ControlButton* ControlPanel::BuildCentredDalej() {
    const int W = Width();
    const int H = Height();
    ControlButton* dalej = AddButton(SlotDalej, true);
    const int w = W / 7;
    // The same H / 16 is left above and below. A bar of 1000 x 100 gives left 429, top 6, width
    // 142 and height 88.
    Place(dalej, W / 2 - w / 2, H / 16, w, H - 2 * (H / 16));
    return dalej;
}

// One tall button in the middle of the bar, two stacked at its right and an optional one at its
// left. The first placing settles the columns; heights and final tops follow after the fit.
void ControlPanel::BuildCentredTriple(int wideSlot, int upperSlot, int lowerSlot, bool next) {
    const int W = Width();
    const int H = Height();
    ControlButton* wide = AddButton(wideSlot, true);
    const int wideWidth = W / 7;
    Place(wide, W / 2 - wideWidth / 2, H / 16, wideWidth, wide->Height());
    ControlButton* upper = AddButton(upperSlot, true);
    Place(upper, T(0.01 * W + wide->Left() + wide->Width()), H / 16, W / 8, upper->Height());
    ControlButton* lower = AddButton(lowerSlot, true);
    Place(lower, upper->Left(), H / 2 + (H / 16) / 2, upper->Width(), lower->Height());
    ControlButton* extra = nullptr;
    if (next) extra = AddButton(SlotNext, true);

    const int h = T(0.42 * H);
    FitCaptions(upper, lower, wide, extra, W / 8, h);
    upper->SetHeight(h);
    lower->SetHeight(h);
    upper->SetTop(H / 16);
    // Two sixteenths plus the upper height leave about one sixteenth between the pair: for H = 100
    // the upper button spans 6 to 48 and the lower one starts at 12 + 42 = 54.
    lower->SetTop(H / 8 + upper->Height());
    wide->SetTop(H / 16);
    // Needs the final bounds of both stacked buttons, so it comes after them: 54 + 42 - 6 = 90,
    // which lines up the bottom edges.
    wide->SetHeight(lower->Top() + lower->Height() - upper->Top());
    // Placed last because it copies the height the wide button has only now.
    if (extra)
        Place(extra, T(wide->Left() - wide->Width() - 0.01 * W), wide->Top(), wide->Width(),
              wide->Height());
}
