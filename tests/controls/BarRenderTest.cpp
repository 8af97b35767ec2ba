// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlsFixture.h"
#include "controls/CClock.h"
#include "controls/ControlButton.h"
#include "controls/ControlPanel.h"
#include "controls/InfoPanel.h"
#include "controls/TGotowe.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"

#include <QFile>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Renders the exercise's bar, a summary panel and a column of indicators into images and saves
// them as screenshots for a person to look at. Two of the tests also check the bar itself: they
// grab it into an image, and PixelsOf boxes the pixels that a colour test such as Greenish
// accepts, so that a caption can be found and its centre compared with the expected one.
// ExerciseBar supplies the common starting state, and the fixture skips its tests when the demo
// archive does not exist.
const char* const kDemoArchive = TIVORN_DEMO_ARCHIVE;

// The box is inclusive and starts inverted, so the first pixel sets all four sides: min(100000, x)
// and max(-1, x) both give x. If no pixel matches, right stays -1 and Empty is true.
struct Bounds {
    int left = 100000, top = 100000, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// The box of the pixels inside `area` that `match` accepts.
Bounds PixelsOf(const QImage& image, const TRect& area, const std::function<bool(QColor)>& match) {
    Bounds b;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (match(image.pixelColor(x, y))) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Green passes from 81, lower than the 151 the other two tests need, so a dark green such as (0,
// 128, 0) counts. No pixel can pass two of the three tests, and black and white pass none.
bool Greenish(QColor c) {
    return c.green() > 80 && c.red() < 90 && c.blue() < 90;
}
bool Reddish(QColor c) {
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}
bool Bluish(QColor c) {
    return c.blue() > 150 && c.red() < 90 && c.green() < 90;
}

class BarRenderTest : public ControlsTest {
protected:
    void SetUp() override {
        if (!QFile::exists(kDemoArchive)) GTEST_SKIP() << "demo archive not built";
    }
    /// The exercise's bar as the window sets it up, before any feedback.
    std::unique_ptr<ControlPanel> ExerciseBar(int infoMode) {
        // The bar has no owner, so the unique_ptr frees it when the test body ends; the form is
        // just its parent.
        auto bar = std::make_unique<ControlPanel>(nullptr, AnsiString(kDemoArchive));
        bar->SetParent(Form());
        bar->SetBounds(0, 768 - 96, 1024, 96);
        bar->SetInfoMode(infoMode);
        bar->BuildLayout(10, false, true, 40, true, true);
        bar->SetInfoText(InfoModule, "Zembra");
        bar->SetInfoText(InfoTimeExpired, "00:03:15");
        bar->SetInfoText(InfoTimeLeft, "00:11:45");
        bar->SetInfoText(InfoLevel, "3");
        bar->SetInfoText(InfoCorrect, "4");
        bar->SetInfoText(InfoFailed, "1");
        bar->SetInfoText(InfoLevelNumber, "3");
        bar->SetCaptionColors(0x0000FF);
        bar->SetButtonColor(0xFFFFFF);
        bar->SetFrameWidth(3);
        return bar;
    }
};

} // namespace

TEST_F(BarRenderTest, TheExercisesBarWithTheClockAtFrameThirty) {
    auto bar = ExerciseBar(2);
    bar->SetClockFraction(0.5);
    const QImage image = Grab(bar.get());
    SaveScreenshot(image, "bar");
    ASSERT_EQ(image.width(), 1024);
    ASSERT_EQ(image.height(), 96);

    CClock* clock = bar->GetClock();
    ASSERT_EQ(clock->Frame(), 30);
    for (int p = 0; p < CClock::kPieces; ++p) {
        const TGraphic* g = clock->Piece(p)->Picture()->Graphic();
        EXPECT_TRUE(g && !g->Empty()) << "piece " << p << " has no face";
    }
    // Names give the key frame in hex: at frame 30 piece 4 still shows its bitmap of frame 16
    // (10), while piece 6 has one for frame 30 itself (1E).
    EXPECT_EQ(clock->LoadedName(4), "std\\clock_4_10.bmp");
    EXPECT_EQ(clock->LoadedName(6), "std\\clock_6_1E.bmp");

    const struct {
        int slot;
        bool (*colour)(QColor);
    } captions[] = {{SlotTak, Greenish}, {SlotNie, Reddish}, {SlotGotowe, Bluish}};
    for (const auto& c : captions) {
        const ControlButton* b = bar->Button(c.slot);
        // The frame is three pixels wide, so cutting three from each side leaves the face, where
        // the caption is looked for.
        const TRect face = Rect(b->Left() + 3, b->Top() + 3, b->Left() + b->Width() - 3,
                                b->Top() + b->Height() - 3);
        const Bounds text = PixelsOf(image, face, c.colour);
        EXPECT_FALSE(text.Empty()) << b->Name().Bytes() << ": no caption drawn";
        // EXPECT_FALSE lets the test go on, and the inverted box of a missing caption would give
        // meaningless centres below.
        if (text.Empty()) continue;
        EXPECT_NEAR((text.left + text.right) / 2.0, b->Left() + b->Width() / 2.0, 3)
            << b->Name().Bytes();
        EXPECT_NEAR((text.top + text.bottom) / 2.0, b->Top() + b->Height() / 2.0, 4)
            << b->Name().Bytes();
        // Readable: the caption fills a good part of its 40-pixel box and stays inside the face.
        EXPECT_GT(text.bottom - text.top, 40 / 3) << b->Name().Bytes();
        EXPECT_GT(text.left, face.Left);
        // text.right is inclusive and face.Right exclusive, so the last face column is face.Right
        // - 1, and the caption must not touch it.
        EXPECT_LT(text.right, face.Right - 1);
        // The frame is black all round.
        EXPECT_EQ(image.pixelColor(b->Left() + 1, b->Top() + b->Height() / 2), QColor(0, 0, 0));
        // Height - 2 is the middle row of a three-pixel bottom frame, so a one-pixel frame would
        // fail here.
        EXPECT_EQ(image.pixelColor(b->Left() + b->Width() / 2, b->Top() + b->Height() - 2),
                  QColor(0, 0, 0));
    }
    // The information fields show their texts.
    const TRect info = bar->InfoFieldsPanel()->BoundsRect();
    EXPECT_FALSE(PixelsOf(image, info, Bluish).Empty());
}

TEST_F(BarRenderTest, FeedbackAndEveryLayoutForALook) {
    auto bar = ExerciseBar(1);
    bar->SetInfoText(InfoLevelNumber, "3");
    SaveScreenshot(Grab(bar.get()), "bar_level_number");
    bar->ShowFeedback(FeedbackDobrze);
    const QImage dobrze = Grab(bar.get());
    SaveScreenshot(dobrze, "bar_feedback_dobrze");
    const TLabel* label = bar->FeedbackLabel();
    // The whole bar is searched, so a green button caption still visible off-centre would widen
    // the box and pull its centre away from 512.
    const Bounds text = PixelsOf(dobrze, Rect(0, 0, 1024, 96), Greenish);
    ASSERT_FALSE(text.Empty());
    EXPECT_NEAR((text.left + text.right) / 2.0, 512, 4);
    EXPECT_NEAR((text.top + text.bottom) / 2.0, label->Top() + label->Height() / 2.0, 12);
    bar->ShowFeedback(FeedbackPrawidlowe);
    SaveScreenshot(Grab(bar.get()), "bar_feedback_prawidlowe");

    // The same bar is laid out anew for each type, with colours and frame width set again after
    // BuildLayout, in the order ExerciseBar uses. The results are saved and not compared.
    for (int type = 0; type < 15; ++type) {
        bar->BuildLayout(type, true, true, 40, true, true);
        bar->SetCaptionColors(0x0000FF);
        bar->SetButtonColor(0xFFFFFF);
        bar->SetFrameWidth(3);
        bar->SetClockFraction(0.75);
        SaveScreenshot(Grab(bar.get()), "bar_layout_" + std::to_string(type));
    }
}

TEST_F(BarRenderTest, SummaryAndReadyIndicatorsForALook) {
    InfoPanel panel(nullptr);
    TRN_RESULTS r;
    // Clears the fields that are not assigned below, so the panel does not show leftover stack
    // values.
    std::memset(&r, 0, sizeof r);
    r.StartTime = EncodeDate(2026, 12, 23) + EncodeTime(9, 30, 0, 0);
    r.WorkTime = EncodeTime(0, 12, 34, 0);
    r.LevelStart = 3;
    r.LevelStop = 4;
    r.Correct = 8;
    r.Incorrect = 3;
    r.TimeExp = 1;
    r.Corrections = 2;
    panel.ShowSummary(r, EncodeTime(0, 20, 0, 0));
    SaveScreenshot(Grab(&panel), "info_panel");

    TPanel column(nullptr);
    column.SetBounds(0, 0, 163, 448);
    auto* gotowe = new TGotowe(&column);
    gotowe->SetWidthShare(0.75f);
    gotowe->SetLeftFactor(1.2f);
    gotowe->SetTopFactor(1.4f);
    gotowe->Resize();
    auto* nie = new TGotowe(&column);
    nie->SetWidthShare(0.35f);
    nie->SetTopFactor(2.6f);
    nie->SetCaption("NIE");
    nie->Resize();
    // Lines up the right edges: with gotowe at 20 and 120 wide, a nie 56 wide goes to 84. This
    // must follow both Resize calls, since it reads the widths they settle.
    nie->SetLeft(gotowe->Left() + gotowe->Width() - nie->Width());
    auto* tak = new TGotowe(&column);
    tak->SetWidthShare(0.35f);
    tak->SetTopFactor(2.6f);
    tak->SetCaption("TAK");
    tak->Resize();
    tak->SetLeft(gotowe->Left());
    SaveScreenshot(Grab(&column), "ready_indicators");
}
