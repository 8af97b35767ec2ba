// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/TTivornMainForm.h"

#include "controls/CClock.h"
#include "controls/ControlPanel.h"
#include "controls/TGotowe.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "screen/WindowColors.h"

#include <cmath>
#include <memory>

namespace {

using namespace WindowColors;

// Places the window's parts from its current size, builds the tile frames and fits captions to
// their tiles. FormResize sets the bar and the three panels first, then the pictures and the big
// frame, because LayoutTiles reads these, and LayoutMarkers reads the tiles in turn.
// CreateTileFrames makes the tile frames and FreeTileFrames sets their pointers back to null, so
// the layout tests them before use. Sizes are mostly whole-number divisions that drop the
// fraction.
constexpr int kBigFramePen = 10;
constexpr int kFramePen = 8;
constexpr int kFrameMargin = 8;
constexpr int kSmallestFontSize = 5;

} // namespace

void TTivornMainForm::FormResize() {
    // Whether the window is on screen: the form's own flag is not set yet while
    // its show handler runs, and the maximizing that lays it out runs there.
    if (!isVisible() || loadFailed) return;
    const int CH = ClientHeight();
    const int CW = ClientWidth();
    const int H = Height();
    const int W = Width();

    const int barHeight = CH / 8;
    const int barTop = CH - barHeight;
    if (controlPanel != nullptr) controlPanel->SetBounds(0, barTop, CW, barHeight);

    // With W = 1920 this gives (1920 - 240) / 4 - 10 = 410.
    const int sideWidth = (W - W / 8) / 4 - 10;
    // Multiplying first matters in whole numbers: 1920 * 29 / 50 = 1113, while 29 / 50 alone would
    // be 0.
    const int centerWidth = CW * 29 / 50;
    LeftPanel->SetBounds(0, 0, sideWidth, barTop);
    CenterPanel->SetBounds(sideWidth, 0, centerWidth, barTop);
    RightPanel->SetBounds(sideWidth + centerWidth, 0, sideWidth, barTop);

    windowClock->SetSize(CH / 8 < CW / 10 ? CH / 8 : CW / 10);

    gotoweIndicator->Resize();
    nieIndicator->Resize();
    nieIndicator->SetLeft(gotoweIndicator->Left() + gotoweIndicator->Width() -
                          nieIndicator->Width());
    takIndicator->Resize();
    takIndicator->SetLeft(gotoweIndicator->Left());

    // A centre panel 930 high gives side = 900 / 4 - 4 = 221. The pictures then start at 18, 243,
    // 468 and 693, 4 pixels apart, and the last one ends at 914.
    const int side = (CenterPanel->Height() - 30) / 4 - 4;
    for (int i = 0; i < 4; ++i)
        picturePanel[i]->SetBounds((centerWidth - side) / 2, i * (side + 4) + 18, side, side);

    if (pictureBackdrop != nullptr) {
        pictureBackdrop->Brush()->SetColor(kDarkGreen);
        pictureBackdrop->Pen()->SetColor(kDarkGreen);
        // Four pictures and three gaps take 4 * side + 12 pixels; 8 more give a border of 4 above
        // and below.
        pictureBackdrop->SetBounds(PRys0->Left() - 4, PRys0->Top() - 4, side + 8, 4 * side + 20);
    }

    // The pen width is set before the tiles and markers are laid out, since both subtract it from
    // the room beside the pictures.
    SDuzaRamka->Pen()->SetWidth(kBigFramePen);
    SDuzaRamka->SetBounds(0, 5, centerWidth, CenterPanel->Height() - 10);

    LayoutTiles();
    LayoutMarkers();

    LInfo->SetAutoSize(false);
    LInfo->SetBounds(0, H / 3 - 40, W, LInfo->Height());
    LInfo->Font()->SetSize(gotoweIndicator->Label()->Font()->Size() + 10);
    LSecInfo->SetAutoSize(false);
    LSecInfo->SetBounds(0, H / 3 + 40, W, LSecInfo->Height());
    LSecInfo->Font()->SetSize(LInfo->Font()->Size());

    LDobrzeZle->SetParent(RightPanel);
    LDobrzeZle->Hide();
    LSecDobrzeZle->SetParent(RightPanel);
    LSecDobrzeZle->Hide();
}

void TTivornMainForm::LayoutTiles() {
    const int width = LeftPanel->Width() - 46;
    const int height = (CenterPanel->Height() - 46) / 9;
    const int centerHeight = CenterPanel->Height();
    const int pen = SDuzaRamka->Pen()->Width();
    // Half of what is left beside a picture once the pen and the tile are taken off, so a slot
    // stands midway. With a centre width of 1113, a picture of 221, a pen of 10 and a tile of 364,
    // 556 - 110 - 10 - 364 = 72 and gap = 36.
    const int gap = (CenterPanel->Width() / 2 - PRys0->Width() / 2 - pen - width) / 2;
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r) {
            int left = 0;
            int top = 0;
            if (g == 1 || g == 2) {
                top = picturePanel[r]->Top() + (picturePanel[r]->Height() - height) / 2;
                left = g == 1 ? gap + pen : PRys0->Left() + PRys0->Width() + gap;
            } else {
                top = r * (centerHeight / 20 + height) + centerHeight / 8;
                left = (LeftPanel->Width() - width) / 2;
            }
            tilePanel[g][r]->SetBounds(left, top, width, height);
            tileLabel[g][r]->SetBounds(2, 2, width - 4, height - 4);
            if (TShape* frame = tileFrame[g][r]) {
                frame->Pen()->SetWidth(kFramePen);
                frame->Pen()->SetColor(kSelected);
                frame->SetBounds(left - kFrameMargin, top - kFrameMargin, width + 2 * kFrameMargin,
                                 height + 2 * kFrameMargin);
                frame->Hide();
            }
        }
}

void TTivornMainForm::LayoutMarkers() {
    TShape* const left[4] = {Shape101, Shape102, Shape103, Shape104};
    TShape* const right[4] = {Shape201, Shape202, Shape203, Shape204};
    TShape* const pools[2][4] = {{Shape301, Shape302, Shape303, Shape304},
                                 {Shape401, Shape402, Shape403, Shape404}};
    // Click areas in their column's colour: the column's own paint gives their
    // pixels, so they draw nothing and Qt sends them no paint event (sixteen
    // fewer at every new screen).
    const auto paint = [](TShape* shape) {
        const TColor color = shape->Parent()->Color();
        shape->Brush()->SetColor(color);
        shape->Pen()->SetColor(color);
        shape->Brush()->SetStyle(bsClear);
        shape->Pen()->SetStyle(psClear);
        shape->setUpdatesEnabled(false);
    };
    const int frameLeft = SDuzaRamka->Left();
    const int pen = SDuzaRamka->Pen()->Width();
    for (int r = 0; r < 4; ++r) {
        const TPanel* picture = picturePanel[r];
        const int height = static_cast<int>(std::trunc(0.9 * picture->Height()));
        const int top = picture->Top() + (picture->Height() - height) / 2;
        // Keeps 2 pixels free at either end: with the big frame at 0, the picture at 446 and a pen
        // of 10, the width is 432 and the left area runs from 12 to 444.
        const int width = picture->Left() - frameLeft - pen - 4;
        paint(left[r]);
        left[r]->SetBounds(frameLeft + pen + 2, top, width, height);
        paint(right[r]);
        right[r]->SetBounds(picture->Left() + picture->Width() + 2, top, width, height);
    }
    const int q = ClientHeight() / 20;
    for (int side = 0; side < 2; ++side)
        for (int r = 0; r < 4; ++r) {
            TShape* marker = pools[side][r];
            paint(marker);
            marker->SetBounds(side == 0 ? tilePanel[0][0]->Left() : tilePanel[3][0]->Left(),
                              tilePanel[1][r]->Top() - q, tilePanel[0][0]->Width(),
                              tilePanel[0][0]->Height() + 2 * q);
        }
}

// Shrinks a caption's font one size at a time until it fits its panel less 12 pixels, or until the
// smallest size is reached. Every tile starts again from the reference font, so one long word does
// not shrink the rest. RefreshButtons at the end also hides the three indicators and brings the
// bar's controls back.
void TTivornMainForm::FitTileTexts() {
    const TFont& reference = *gotoweIndicator->Label()->Font();
    // One scratch label measures every caption, as the tiles would show it.
    const auto scratch = std::make_unique<TLabel>(nullptr);
    scratch->SetAutoSize(true);
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r) {
            scratch->Font()->Assign(reference);
            scratch->SetCaption(tileLabel[g][r]->Caption());
            const int room = tilePanel[g][r]->Width() - 12;
            while (scratch->Width() > room) {
                scratch->Font()->SetSize(scratch->Font()->Size() - 1);
                if (scratch->Font()->Size() <= kSmallestFontSize) break;
            }
            tileLabel[g][r]->Font()->Assign(*scratch->Font());
        }
    RefreshButtons();
}

void TTivornMainForm::LayoutBigFrame() {
    const int centerWidth = CenterPanel->Width();
    int left = 0;
    if (engine.settings.Analiza) {
        if (!(engine.settings.Skojarzenia && !engine.settings.Ulozone))
            left = centerWidth - SDuzaRamka->Pen()->Width();
        // The top and bottom edges lie outside the panel, so just the upright lines show. Without
        // descriptions to place, the frame is no wider than its pen, a single line at the right
        // edge: with a centre width of 1113, left = 1103 and the width is 10.
        SDuzaRamka->SetBounds(left, -15, centerWidth - left, CenterPanel->Height() + 30);
    } else {
        SDuzaRamka->SetBounds(0, 5, centerWidth, CenterPanel->Height() - 10);
    }
    SDuzaRamka->Pen()->SetColor(kSelected);
    SDuzaRamka->Show();
}

void TTivornMainForm::LayoutMessageLabels(int top) {
    const int CH = ClientHeight();
    const int CW = ClientWidth();
    // The smaller limit wins: a client area of 1920 by 1080 gives 45 from the height and 60 from
    // the width, so the size is 45.
    const int size = CH / 24 < CW / 32 ? CH / 24 : CW / 32;
    for (TLabel* label : {LInfo, LSecInfo}) {
        label->SetAutoSize(false);
        label->Font()->SetSize(size);
    }
    LInfo->SetBounds(0, top, Width(), 60);
    LSecInfo->SetBounds(0, top + 80, Width(), 60);
}

// Can be called again, as it frees the earlier frames first. If memory runs out halfway, the
// frames already stored are freed and the result is false.
bool TTivornMainForm::CreateTileFrames() {
    FreeTileFrames();
    try {
        pictureBackdrop = new TShape(this);
        pictureBackdrop->SetName("PictureBackdrop");
        pictureBackdrop->SetParent(CenterPanel);
        pictureBackdrop->Brush()->SetColor(kDarkGreen);
        pictureBackdrop->Pen()->SetColor(kDarkGreen);
        pictureBackdrop->SetBounds(PRys0->Left() - 4, PRys0->Top() - 4, PRys0->Width() + 8,
                                   4 * PRys0->Height() + 20);
        for (int g = 0; g < 4; ++g)
            for (int r = 0; r < 4; ++r) {
                auto* frame = new TShape(this);
                // Names run from TileFrame1 to TileFrame16; group 2, row 1 gives 2 * 4 + 1 + 1 =
                // 10.
                frame->SetName(AnsiString("TileFrame") + AnsiString::FromInt(g * 4 + r + 1));
                frame->SetParent(g == 0 ? LeftPanel : g == 3 ? RightPanel : CenterPanel);
                // Only the outline shows: a frame around an empty tile stays see-through.
                frame->Brush()->SetStyle(bsClear);
                frame->Pen()->SetColor(kSelected);
                frame->Pen()->SetWidth(kFramePen);
                const TPanel* panel = tilePanel[g][r];
                frame->SetBounds(panel->Left() - kFrameMargin, panel->Top() - kFrameMargin,
                                 panel->Width() + 2 * kFrameMargin,
                                 panel->Height() + 2 * kFrameMargin);
                frame->Hide();
                tileFrame[g][r] = frame;
            }
    } catch (const std::bad_alloc&) {
        FreeTileFrames();
        return false;
    }
    return true;
}

void TTivornMainForm::FreeTileFrames() {
    // currentFrame may point at one of the frames about to be deleted, so it is dropped first; the
    // code that shows or hides it tests for null.
    currentFrame = nullptr;
    for (auto& row : tileFrame)
        for (TShape*& frame : row) {
            delete frame;
            // The loop variable is a reference, so this clears the array entry itself, and a
            // second call deletes null, which does nothing.
            frame = nullptr;
        }
    delete pictureBackdrop;
    pictureBackdrop = nullptr;
}
