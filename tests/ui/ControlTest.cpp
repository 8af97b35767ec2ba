// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Colors.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(UiControl, VisibleIsTheControlsOwnFlag) {
    TForm form(nullptr);
    auto* column = new TPanel(&form);
    column->SetParent(&form);
    auto* tile = new TPanel(&form);
    tile->SetParent(column);
    // Hiding the column before the form is shown separates the two questions: Visible gives a
    // control's own flag, Showing also needs its parents to be shown.
    column->SetVisible(false);
    form.Show();
    EXPECT_FALSE(column->Visible());
    EXPECT_TRUE(tile->Visible()); // hidden only through its parent
    EXPECT_FALSE(tile->Showing());
    column->SetVisible(true);
    // The tile was never touched. Showing turns true because the last hidden parent came back.
    EXPECT_TRUE(tile->Showing());
    tile->Hide();
    EXPECT_FALSE(tile->Visible());
    // Hiding the tile itself reaches the Qt widget too, which then counts as explicitly hidden.
    EXPECT_TRUE(tile->Widget()->isHidden());
    // Without a parent a control keeps its flag but never pops up as a window.
    TPanel loose(nullptr);
    EXPECT_TRUE(loose.Visible());
    EXPECT_FALSE(loose.Showing());
}

TEST(UiControl, FontSizeIsPointsAt96Dpi) {
    const struct {
        int points;
        int pixels;
    } cases[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {5, 7}, {1, 1}, {24, 32}, {30, 40}};
    TLabel label(nullptr);
    for (const auto& c : cases) {
        label.Font()->SetSize(c.points);
        EXPECT_EQ(label.Widget()->font().pixelSize(), c.pixels) << c.points << " pt";
        // Height carries the same pixel size with a minus sign, the class library's mark for
        // character height as opposed to cell height.
        EXPECT_EQ(label.Font()->Height(), -c.pixels);
    }
    // The way back rounds as well: 11 * 72 / 96 is 8.25, which reads as 8 points.
    label.Font()->SetHeight(-11);
    EXPECT_EQ(label.Font()->Size(), 8);
}

TEST(UiControl, ArialResolvesToLiberationSans) {
    EXPECT_EQ(TFont::ResolveFamily("Arial"), QStringLiteral("Liberation Sans"));
    // The dialog font of the settings forms must not fall back to a wider face.
    EXPECT_EQ(TFont::ResolveFamily("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    TLabel label(nullptr);
    label.Font()->SetName("Arial");
    label.Font()->SetStyle(TFontStyles{fsBold});
    // QFontInfo tells which font Qt really uses, not which was asked for, so this needs Liberation
    // Sans on the machine that runs the test.
    const QFontInfo info(label.Widget()->font());
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(info.bold());
}

TEST(UiControl, ColoursAreBlueGreenRed) {
    EXPECT_EQ(ColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(0xFF0000), QColor(0, 0, 255));
    // The lowest byte is red. 0xA4D27D splits into blue A4 (164), green D2 (210) and red 7D (125).
    EXPECT_EQ(ColorToQColor(0xA4D27D), QColor(125, 210, 164));
    EXPECT_EQ(QColorToColor(QColor(133, 170, 211)), TColor(0xD3AA85));
    // clNone stands for no colour at all, so it maps to an invalid QColor instead of black.
    EXPECT_FALSE(ColorToQColor(clNone).isValid());
}

TEST(UiControl, SystemColoursComeFromThePalette) {
    // Expected values are read from the running application's palette and not written as numbers,
    // so the test holds under any theme.
    const QPalette palette = QApplication::palette();
    const struct {
        TColor color;
        QPalette::ColorRole role;
    } cases[] = {
        {clBtnFace, QPalette::Button},        {clInfoBk, QPalette::ToolTipBase},
        {clWindowText, QPalette::WindowText}, {clWindow, QPalette::Base},
        {clBtnText, QPalette::ButtonText},    {clHighlight, QPalette::Highlight},
        {clInfoText, QPalette::ToolTipText},  {clHighlightText, QPalette::HighlightedText}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToQColor(c.color), palette.color(QPalette::Active, c.role))
            << std::hex << c.color;
        // ColorToRGB must resolve a system colour to the same plain value that its palette entry
        // gives when converted back.
        EXPECT_EQ(ColorToRGB(c.color), QColorToColor(palette.color(QPalette::Active, c.role)));
    }
}

TEST(UiControl, PanelColourFillsItsBackground) {
    TPanel panel(nullptr);
    panel.SetColor(0xA4D27D);
    // Qt fills a child widget's background from its palette only when this flag is set. The
    // palette colour alone would leave the panel unpainted.
    EXPECT_TRUE(panel.Widget()->autoFillBackground());
    EXPECT_EQ(panel.Widget()->palette().color(QPalette::Window), QColor(125, 210, 164));
}

TEST(UiControl, ChildrenFollowParentFontAndColourUntilGivenTheirOwn) {
    TPanel parent(nullptr);
    auto* label = new TLabel(&parent);
    label->SetParent(&parent);
    auto* own = new TLabel(&parent);
    own->SetParent(&parent);
    // The second label gets its own font size and colour before the parent changes. If the link to
    // the parent were still on, the calls below would overwrite both.
    own->Font()->SetSize(20);
    own->SetColor(clRed);
    parent.Font()->SetName("Arial");
    parent.Font()->SetSize(10);
    parent.SetColor(0xF0CAA6);
    EXPECT_EQ(label->Font()->Size(), 10);
    EXPECT_EQ(label->Font()->Name(), AnsiString("Arial"));
    EXPECT_EQ(label->Color(), TColor(0xF0CAA6));
    EXPECT_EQ(own->Font()->Size(), 20);
    EXPECT_EQ(own->Color(), clRed);
    // Setting a font property is enough to switch ParentFont off; nothing here does so by name.
    EXPECT_FALSE(own->ParentFont());
}

TEST(UiControl, AlignClientFillsTheParentAndFollowsItsSize) {
    TPanel tile(nullptr);
    // A bevel takes room from the client area, so it is switched off first to let the shape fill
    // the full 117x44.
    tile.SetBevelOuter(bvNone);
    tile.SetBounds(0, 0, 117, 44);
    auto* shape = new TShape(&tile);
    shape->SetParent(&tile);
    shape->SetAlign(alClient);
    EXPECT_EQ(shape->BoundsRect(), Rect(0, 0, 117, 44));
    tile.SetBounds(10, 10, 60, 30); // hidden: the class library still re-aligns at once
    EXPECT_EQ(shape->BoundsRect(), Rect(0, 0, 60, 30));
    tile.SetBevelOuter(bvRaised);
    // The raised bevel takes one pixel on each side, so 60x30 leaves the rectangle from (1, 1) to
    // (59, 29). Changing the bevel must re-align the children just as a resize does.
    EXPECT_EQ(shape->BoundsRect(), Rect(1, 1, 59, 29));
}

TEST(UiControl, ARectanglesOutlineRepaintsWhenItsPenChanges) {
    TPanel panel(nullptr);
    panel.SetBevelOuter(bvNone);
    panel.SetBounds(0, 0, 120, 120);
    auto* shape = new TShape(&panel);
    shape->SetParent(&panel);
    shape->SetBounds(0, 0, 120, 120);
    shape->Brush()->SetColor(clWhite);
    shape->Pen()->SetColor(clYellow);
    shape->Pen()->SetWidth(8);
    panel.Widget()->show();
    QApplication::processEvents();

    // What is on the screen, not a fresh rendering: a repaint that misses the
    // outline shows here.
    const auto onScreen = [&](int x, int y) {
        // Repaints wait in the event queue. Without this the grab could show the state before the
        // last pen change.
        QApplication::processEvents();
        return panel.Widget()
            ->screen()
            ->grabWindow(panel.Widget()->winId())
            .toImage()
            .pixelColor(x, y);
    };
    // The pen lies wholly inside the shape: 8 pixels wide, it covers columns 0 to 7, so column 2
    // is outline.
    EXPECT_EQ(onScreen(2, 60), QColor(Qt::yellow));
    shape->Pen()->SetColor(clRed);
    EXPECT_EQ(onScreen(2, 60), QColor(Qt::red));
    EXPECT_EQ(onScreen(60, 60), QColor(Qt::white));
    shape->Pen()->SetWidth(20);
    // At width 20 the outline reaches column 19. A repaint limited to the old 8 pixel border would
    // leave column 16 white.
    EXPECT_EQ(onScreen(16, 60), QColor(Qt::red));
    // Narrowing is the opposite case: only columns 0 to 3 are outline now, and the brush has to
    // cover what the wide pen left at column 16.
    shape->Pen()->SetWidth(4);
    EXPECT_EQ(onScreen(16, 60), QColor(Qt::white)) << "the wider outline is painted over";
}

// Qt holds back resize events of a widget that is not shown, but the handler must run at once. The
// panel is never shown here, and a move without a change of size must not count.
TEST(UiControl, ResizeEventRunsOnceForHiddenControlsToo) {
    TPanel panel(nullptr);
    int resizes = 0;
    panel.OnResize = [&](TObject* sender) {
        EXPECT_EQ(sender, &panel);
        ++resizes;
    };
    panel.SetBounds(0, 0, 100, 50);
    panel.SetBounds(5, 5, 100, 50); // moved only
    EXPECT_EQ(resizes, 1);
    panel.SetWidth(80);
    EXPECT_EQ(resizes, 2);
}

TEST(UiControl, AutoSizedLabelMeasuresItsCaption) {
    TLabel label(nullptr);
    label.Font()->SetName("Arial");
    label.Font()->SetSize(12);
    label.SetCaption("GOTOWE");
    // Measured with the label's own font, so the expected size follows whatever font the machine
    // resolves.
    const QFontMetrics metrics(label.Font()->ToQFont());
    EXPECT_EQ(label.Width(), metrics.horizontalAdvance("GOTOWE"));
    EXPECT_EQ(label.Height(), metrics.height());
    const int wide = label.Width();
    label.Font()->SetSize(8);
    // A font change alone must measure the caption again, without a new caption being set.
    EXPECT_LT(label.Width(), wide);
    // Has to come before the bounds: while auto-size is on, the caption decides the width and 300
    // would not last.
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 300, 40);
    label.SetCaption("X");
    EXPECT_EQ(label.Width(), 300);
}

} // namespace

namespace {

TEST(UiControl, ShapePaintsBrushInsideAndPenOnTheEdge) {
    TShape shape(nullptr);
    shape.SetBounds(0, 0, 40, 30);
    shape.Brush()->SetColor(0xF1FDFE);
    shape.Pen()->SetColor(0x008000);
    shape.Pen()->SetWidth(2);
    const QImage image = shape.Widget()->grab().toImage();
    // Colour values are blue, green, red, so 0xF1FDFE is expected as red FE, green FD, blue F1.
    EXPECT_EQ(image.pixelColor(20, 15), QColor(0xFE, 0xFD, 0xF1));
    EXPECT_EQ(image.pixelColor(0, 15), QColor(0, 0x80, 0));
    // Row 29 is the last of 30, so the outline stays inside the bounds at the bottom edge as it
    // does on the left.
    EXPECT_EQ(image.pixelColor(20, 29), QColor(0, 0x80, 0));
    shape.Brush()->SetStyle(bsClear);
    shape.Pen()->SetStyle(psClear);
    const QImage empty = shape.Widget()->grab().toImage();
    EXPECT_NE(empty.pixelColor(0, 15), QColor(0, 0x80, 0));
}

// Qt paints nothing under a control it is told is opaque: such a shape must
// cover every pixel itself, at every pen width and size, else what showed
// there before stays on the screen.
TEST(UiControl, AShapeThatSaysItIsOpaqueCoversItsWholeRectangle) {
    // One combination of shape, brush and pen, with whether its widget should declare itself
    // opaque.
    struct Case {
        TShapeType shape;
        TBrushStyle brush;
        TPenStyle pen;
        bool opaque; // at the tile's size, 119 x 72
    };
    // Only a rectangle with a solid brush and a solid or clear pen qualifies. Corners outside a
    // curve or a centred square, gaps in a dashed line and an open or hatched brush all let the
    // background through.
    const Case cases[] = {
        {stRectangle, bsSolid, psSolid, true},  {stRectangle, bsSolid, psClear, true},
        {stRectangle, bsClear, psSolid, false}, {stRectangle, bsCross, psSolid, false},
        {stRectangle, bsSolid, psDash, false},  {stEllipse, bsSolid, psSolid, false},
        {stSquare, bsSolid, psSolid, false},    {stRoundRect, bsSolid, psSolid, false},
    };
    // Neither pen nor brush uses this colour, so a pixel that still has it after rendering was not
    // painted.
    const QColor unpainted(Qt::magenta);
    for (const Case& c : cases)
        for (int penWidth = 0; penWidth <= 12; ++penWidth)
            for (const QSize size : {QSize(119, 72), QSize(24, 7), QSize(9, 30), QSize(3, 3)}) {
                TShape shape(nullptr);
                shape.SetShape(c.shape);
                shape.Brush()->SetStyle(c.brush);
                shape.Brush()->SetColor(0xF1FDFE);
                shape.Pen()->SetStyle(c.pen);
                shape.Pen()->SetColor(0x008000);
                shape.Pen()->SetWidth(penWidth);
                shape.SetBounds(0, 0, size.width(), size.height());
                QImage image(size, QImage::Format_RGB32);
                image.fill(unpainted);
                // Empty flags matter: by default render() also draws the widget's background,
                // which could cover the marker colour and hide a gap.
                shape.Widget()->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
                const bool opaque = shape.Widget()->testAttribute(Qt::WA_OpaquePaintEvent);
                const auto where = testing::Message()
                                   << "shape " << c.shape << " brush " << c.brush << " pen "
                                   << c.pen << " width " << penWidth << " at " << size.width()
                                   << "x" << size.height();
                // The expected flag is fixed for the tile's size only. At the smaller sizes the
                // shape may answer either way, but if it says opaque it must still pass the pixel
                // count below.
                if (size == QSize(119, 72)) {
                    EXPECT_EQ(opaque, c.opaque) << where;
                }
                // A shape that is not opaque may leave pixels alone, since Qt paints what lies
                // under it first.
                if (!opaque) continue;
                int holes = 0;
                for (int y = 0; y < size.height(); ++y)
                    for (int x = 0; x < size.width(); ++x)
                        holes += image.pixelColor(x, y) == unpainted;
                EXPECT_EQ(holes, 0) << where;
            }
}

TEST(UiControl, ReparentingByPlainQtIsFollowed) {
    // A host embeds a panel with Qt calls; the control's Parent follows.
    QWidget hostWindow;
    TForm form(nullptr);
    TPanel panel(nullptr);
    panel.SetParent(&form);
    // Goes past SetParent on purpose. The form must drop the panel, and Parent becomes null
    // because the new host is a plain widget and no control.
    panel.Widget()->setParent(&hostWindow);
    EXPECT_EQ(panel.Parent(), nullptr);
    EXPECT_EQ(form.ControlCount(), 0);
    // Moving back the same way enters the panel in the form's list again.
    panel.Widget()->setParent(&form);
    EXPECT_EQ(panel.Parent(), &form);
    EXPECT_EQ(form.Controls(0), &panel);
    // The panel lives on the stack, and a Qt parent deletes the children it still has. Detaching
    // it leaves no parent that could.
    panel.SetParent(nullptr);
}

} // namespace
