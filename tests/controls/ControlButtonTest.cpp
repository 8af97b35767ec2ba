// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ControlButton.h"
#include "ControlsFixture.h"
#include "platform/ui/TPanel.h"

#include <QTest>

namespace {

// Checks how the button paints itself by grabbing it together with the panel beneath and reading
// single pixels. ButtonOnPanel places the button at (10, 10) with a ten-pixel margin around it,
// and its At turns button coordinates into image coordinates. Face, frame and panel have different
// colours, so a pixel tells which part was painted there or whether the panel shows through. The
// caption tests search for red pixels instead, since the fixture sets the canvas font to red.
constexpr TColor kBackground = 0x204060;
constexpr TColor kFace = 0x00FFFF;
constexpr TColor kFrame = 0x000000;

// A button on a panel of a known colour, grabbed with the panel so that the
// uncovered border shows the panel's background.
struct ButtonOnPanel {
    TPanel panel{nullptr};
    ControlButton* button = nullptr;

    ButtonOnPanel(int width, int height, int frameWidth, const AnsiString& caption) {
        panel.SetBevelOuter(bvNone);
        panel.SetColor(kBackground);
        panel.SetBounds(0, 0, width + 20, height + 20);
        // The panel is both owner and parent: it frees the button, and grabbing the panel draws
        // the button too.
        button = new ControlButton(&panel);
        button->SetParent(&panel);
        button->SetBounds(10, 10, width, height);
        button->SetColor(kFace);
        button->SetFrameWidth(frameWidth);
        button->SetCaption(caption);
        button->Canvas()->Font()->SetName("Arial");
        button->Canvas()->Font()->SetSize(14);
        button->Canvas()->Font()->SetColor(clRed);
    }
    QColor At(const QImage& image, int x, int y) const { return image.pixelColor(10 + x, 10 + y); }
};

// None of the fixture's other colours passes: the face has full green, the background's largest
// component is 0x60, or 96, and the frame is black. An accepted pixel therefore belongs to the
// caption, including its less blended edges.
bool Reddish(QColor c) {
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

} // namespace

TEST(ControlButton, StartsWithTheButtonFaceAThinBlackFrameAndTheDefaultSize) {
    ControlButton button(nullptr);
    EXPECT_EQ(button.Color(), clBtnFace);
    EXPECT_EQ(button.Width(), 100);
    EXPECT_EQ(button.Height(), 20);
    EXPECT_EQ(button.FrameWidth(), 1);
    EXPECT_EQ(button.FrameColor(), clBlack);
    EXPECT_EQ(button.ClassName(), "ControlButton");
}

TEST(ControlButton, PaintsFaceInsetThreeBorderUncoveredAndThinFrameOnTheEdge) {
    ButtonOnPanel fixture(60, 30, 1, "");
    const QImage image = Grab(&fixture.panel);
    SaveScreenshot(image, "control_button_frame1");
    const int w = 60;
    const int h = 30;
    // Along a row of 60 pixels the frame is at columns 0 and 59, the face runs from 3 to 56, and
    // the panel shows through between them. The three rows lie well inside the face, away from the
    // top and bottom borders.
    for (int y : {5, 15, 24}) {
        EXPECT_EQ(fixture.At(image, 0, y), ToQt(kFrame)) << y;
        EXPECT_EQ(fixture.At(image, 1, y), ToQt(kBackground)) << y;
        EXPECT_EQ(fixture.At(image, 2, y), ToQt(kBackground)) << y;
        EXPECT_EQ(fixture.At(image, 3, y), ToQt(kFace)) << y;
        EXPECT_EQ(fixture.At(image, w - 4, y), ToQt(kFace)) << y;
        EXPECT_EQ(fixture.At(image, w - 3, y), ToQt(kBackground)) << y;
        EXPECT_EQ(fixture.At(image, w - 1, y), ToQt(kFrame)) << y;
    }
    // The same pattern downwards: at height 30 the face covers rows 3 to 26 and the frame is on
    // rows 0 and 29.
    for (int x : {5, 30, 54}) {
        EXPECT_EQ(fixture.At(image, x, 0), ToQt(kFrame)) << x;
        EXPECT_EQ(fixture.At(image, x, 2), ToQt(kBackground)) << x;
        EXPECT_EQ(fixture.At(image, x, 3), ToQt(kFace)) << x;
        EXPECT_EQ(fixture.At(image, x, h - 4), ToQt(kFace)) << x;
        EXPECT_EQ(fixture.At(image, x, h - 2), ToQt(kBackground)) << x;
        EXPECT_EQ(fixture.At(image, x, h - 1), ToQt(kFrame)) << x;
    }
    // Nothing of the button outside its own rectangle.
    EXPECT_EQ(image.pixelColor(9, 20), ToQt(kBackground));
    EXPECT_EQ(image.pixelColor(10 + w, 20), ToQt(kBackground));
}

TEST(ControlButton, AThreePixelFrameCoversTheUncoveredBorder) {
    ButtonOnPanel fixture(60, 30, 3, "");
    const QImage image = Grab(&fixture.panel);
    SaveScreenshot(image, "control_button_frame3");
    // These are the three outer columns on each side. A frame of width 3 grows inwards to fill
    // exactly the border that a thin one leaves open, so the face still begins at column 3.
    for (int x : {0, 1, 2, 57, 58, 59})
        EXPECT_EQ(fixture.At(image, x, 15), ToQt(kFrame)) << x;
    for (int y : {0, 1, 2, 27, 28, 29})
        EXPECT_EQ(fixture.At(image, 30, y), ToQt(kFrame)) << y;
    EXPECT_EQ(fixture.At(image, 3, 15), ToQt(kFace));
    EXPECT_EQ(fixture.At(image, 56, 15), ToQt(kFace));
    EXPECT_EQ(fixture.At(image, 30, 3), ToQt(kFace));
    EXPECT_EQ(image.pixelColor(9, 25), ToQt(kBackground));
}

TEST(ControlButton, CaptionIsCentredOnTheFaceInTheCanvasFont) {
    ButtonOnPanel fixture(120, 40, 1, "TAK");
    // The button's own font is not the one painted with.
    fixture.button->Font()->SetSize(1);
    fixture.button->Font()->SetColor(clBlue);
    const QImage image = Grab(&fixture.panel);
    // The limits start inverted so that the first red pixel sets them all; right staying at -1
    // means none was found.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (Reddish(fixture.At(image, x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no caption drawn";
    const TSize extent = fixture.button->Canvas()->TextExtent("TAK");
    // The extent is measured in the canvas font, so a caption painted in the button's own font of
    // size 1 would fall far short of half of it.
    EXPECT_GT(right - left + 1, extent.cx / 2) << "drawn in a much smaller font";
    // 60 and 20 are the middle of a button of 120 by 40. The vertical limit is looser because TAK
    // has no descenders, so its letters need not sit at the exact middle of the text line.
    EXPECT_NEAR((left + right) / 2.0, 60, 3);
    EXPECT_NEAR((top + bottom) / 2.0, 20, 4);
}

TEST(ControlButton, ACaptionWiderThanTheButtonIsStillCentredAndClippedAtBothSides) {
    ButtonOnPanel fixture(40, 40, 1, "WWWWWWWWWW");
    const QImage image = Grab(&fixture.panel);
    SaveScreenshot(image, "control_button_wide_caption");
    auto columnHasCaption = [&](int x) {
        for (int y = 0; y < 40; ++y)
            if (Reddish(fixture.At(image, x, y))) return true;
        return false;
    };
    // Either of two neighbouring columns will do, since the slanted strokes of a W may leave one
    // of them without a red enough pixel. Red near both ends shows that the overflow is shared
    // between the sides.
    EXPECT_TRUE(columnHasCaption(4) || columnHasCaption(5));
    EXPECT_TRUE(columnHasCaption(35) || columnHasCaption(34));
    // Clipped to the button: the panel beside it stays clean.
    for (int y = 10; y < 50; ++y) {
        // The button covers image columns 10 to 49, so 8 and 51 lie just outside it on either
        // side.
        EXPECT_EQ(image.pixelColor(8, y), ToQt(kBackground));
        EXPECT_EQ(image.pixelColor(51, y), ToQt(kBackground));
    }
}

TEST(ControlButton, DisabledAndPressedLookTheSameAsNormal) {
    ButtonOnPanel fixture(80, 30, 3, "NIE");
    const QImage normal = Grab(&fixture.panel);
    fixture.button->SetEnabled(false);
    EXPECT_EQ(Grab(&fixture.panel), normal);
    // Enabled again before the press, as a disabled widget takes no mouse input and the comparison
    // below would then prove nothing about the pressed state.
    fixture.button->SetEnabled(true);
    QTest::mousePress(fixture.button, Qt::LeftButton, {}, QPoint(40, 15));
    // Grabbed between press and release, while the button is held down. Comparing whole images
    // catches a change anywhere, in the caption as well as the frame.
    EXPECT_EQ(Grab(&fixture.panel), normal);
    QTest::mouseRelease(fixture.button, Qt::LeftButton, {}, QPoint(40, 15));
}

TEST(ControlButton, AnEmptyCaptionDrawsOnlyFaceAndFrame) {
    ButtonOnPanel fixture(50, 30, 1, "");
    const QImage image = Grab(&fixture.panel);
    // Covers the whole face, columns 3 to 46 and rows 3 to 26. ASSERT_EQ ends the test at the
    // first wrong pixel, where an EXPECT could report up to 1056 of them.
    for (int y = 3; y < 27; ++y)
        for (int x = 3; x < 47; ++x)
            ASSERT_EQ(fixture.At(image, x, y), ToQt(kFace)) << x << "," << y;
}
