// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout at the design size and at a full-HD screen, the big
// frame of each screen kind, and the fitting of words into tiles.
#include "ScreenFixture.h"

#include "controls/CClock.h"
#include "controls/TGotowe.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPen.h"
#include "platform/ui/TShape.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// Checks the main form's geometry by turning controls into Box values and comparing them with
// fixed numbers, or with numbers derived from the screen. The form loads its content while it is
// being constructed, so an archive has to be written before a form is opened or built. Tests that
// need a laid-out form get it from the fixture's Open, while those about hidden, failed or modal
// windows build their own, to decide what happens before it is shown. Boxes are relative to the
// control's parent, so equal numbers in two columns do not mean the same place in the window.
struct Box {
    int left, top, width, height;
    friend bool operator==(const Box&, const Box&) = default;
};
Box BoxOf(const TControl* c) {
    return {c->Left(), c->Top(), c->Width(), c->Height()};
}
// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// Box. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
}

class Layout : public ScreenFixture {
protected:
    // One pair is enough, because no test of this fixture starts a screen.
    void SetUp() override { WriteArchive("POZIOM 1\n1 mleko kot\n"); }
};

TEST_F(Layout, PlacesEveryControlFromTheWindowSize) {
    // The column sizes follow from integer division, which truncates. For 792 x 512 the centre is
    // 792 * 29 / 50 = 459 wide, the side columns are (792 - 99) / 4 - 10 = 163 wide, and all three
    // are 512 - 64 = 448 high. The right column begins where the centre ends, at 163 + 459 = 622.
    // Changing a factor in the form means working out both rows again.
    const struct Size {
        int W, H;
        Box left, center, right;
        Box pictures[4];
        Box backdrop, bigFrame;
        Box nameSlot0, associationSlot3, namePool2, associationPool0;
        Box frameOfNameSlot0;
        Box leftMarker0, rightMarker3, poolMarker1, namePoolMarker2;
        int infoTop, secInfoTop;
    } sizes[] = {
        {792,
         512,
         {0, 0, 163, 448},
         {163, 0, 459, 448},
         {622, 0, 163, 448},
         {{179, 18, 100, 100}, {179, 122, 100, 100}, {179, 226, 100, 100}, {179, 330, 100, 100}},
         {175, 14, 108, 420},
         {0, 5, 459, 438},
         {305, 46, 117, 44},
         {36, 358, 117, 44},
         {23, 188, 117, 44},
         {23, 56, 117, 44},
         {297, 38, 133, 60},
         {12, 23, 165, 90},
         {281, 335, 165, 90},
         {23, 125, 117, 94},
         {23, 229, 117, 94},
         130,
         210},
        {1920,
         1080,
         {0, 0, 410, 945},
         {410, 0, 1113, 945},
         {1523, 0, 410, 945},
         {{444, 18, 224, 224}, {444, 246, 224, 224}, {444, 474, 224, 224}, {444, 702, 224, 224}},
         {440, 14, 232, 916},
         {0, 5, 1113, 935},
         {703, 80, 364, 99},
         {45, 764, 364, 99},
         {23, 410, 364, 99},
         {23, 118, 364, 99},
         {695, 72, 380, 115},
         {12, 29, 430, 201},
         {670, 713, 430, 201},
         {23, 254, 364, 207},
         {23, 482, 364, 207},
         320,
         400},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.W);
        TTivornMainForm& form = Open(s.W, s.H);
        EXPECT_EQ(BoxOf(form.LeftPanel), s.left);
        EXPECT_EQ(BoxOf(form.CenterPanel), s.center);
        EXPECT_EQ(BoxOf(form.RightPanel), s.right);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(BoxOf(form.picturePanel[i]), s.pictures[i]) << i;
        // The backdrop reaches 4 pixels beyond the column of pictures on all sides. At the design
        // size that is 179 - 4 = 175 for the left edge and 4 * 104 + 4 = 420 for the height, where
        // 104 is a picture's side plus the gap of 4.
        EXPECT_EQ(BoxOf(form.pictureBackdrop), s.backdrop);
        EXPECT_EQ(BoxOf(form.SDuzaRamka), s.bigFrame);
        EXPECT_EQ(form.SDuzaRamka->Pen()->Width(), 10);
        // The first index is the tile group: 0 is the association pool, 1 the association slots, 2
        // the name slots and 3 the name pool. The second is the row, counted from the top.
        EXPECT_EQ(BoxOf(form.tilePanel[2][0]), s.nameSlot0);
        EXPECT_EQ(BoxOf(form.tilePanel[1][3]), s.associationSlot3);
        EXPECT_EQ(BoxOf(form.tilePanel[3][2]), s.namePool2);
        EXPECT_EQ(BoxOf(form.tilePanel[0][0]), s.associationPool0);
        EXPECT_EQ(BoxOf(form.tileFrame[2][0]), s.frameOfNameSlot0);
        // A frame must share the parent of its tile, since its position is the tile's own position
        // moved by 8 pixels and would mean another place under a different parent.
        EXPECT_EQ(form.tileFrame[2][0]->Parent(), form.CenterPanel);
        EXPECT_EQ(form.tileFrame[0][0]->Parent(), form.LeftPanel);
        EXPECT_EQ(form.tileFrame[3][0]->Parent(), form.RightPanel);
        // In the marker names the first digit gives the column of tiles and the last the row,
        // counted from 1, so Shape204 is row index 3 of the second column.
        EXPECT_EQ(BoxOf(form.Shape101), s.leftMarker0);
        EXPECT_EQ(BoxOf(form.Shape204), s.rightMarker3);
        EXPECT_EQ(BoxOf(form.Shape302), s.poolMarker1);
        EXPECT_EQ(BoxOf(form.Shape403), s.namePoolMarker2);
        EXPECT_EQ(form.LInfo->Top(), s.infoTop);
        EXPECT_EQ(form.LSecInfo->Top(), s.secInfoTop);
        EXPECT_EQ(form.LInfo->Width(), s.W);
        // Font sizes hang on the indicator's label, the reference for the tile texts too, so a
        // change of that font moves this one along.
        EXPECT_EQ(form.LInfo->Font()->Size(), form.gotoweIndicator->Label()->Font()->Size() + 10);
        // Every tile: the label, aligned to fill, covers it (so presses reach
        // the label); the frame is 8 larger all round, yellow, hidden.
        for (int g = 0; g < 4; ++g)
            for (int r = 0; r < 4; ++r) {
                const TPanel* p = form.tilePanel[g][r];
                EXPECT_EQ(BoxOf(form.tileLabel[g][r]), (Box{0, 0, p->Width(), p->Height()}));
                TShape* frame = form.tileFrame[g][r];
                EXPECT_EQ(BoxOf(frame),
                          (Box{p->Left() - 8, p->Top() - 8, p->Width() + 16, p->Height() + 16}));
                EXPECT_EQ(frame->Pen()->Width(), 8);
                EXPECT_FALSE(frame->Visible());
            }
        // Markers are invisible click areas in their column's colour.
        EXPECT_EQ(form.Shape101->Brush()->Color(), form.CenterPanel->Color());
        // A pen in the panel's own colour keeps the outline from showing, just as the brush does
        // for the area inside.
        EXPECT_EQ(form.Shape404->Pen()->Color(), form.RightPanel->Color());
        // Indicators, clock and feedback labels live hidden on the right column.
        EXPECT_EQ(form.nieIndicator->Left() + form.nieIndicator->Width(),
                  form.gotoweIndicator->Left() + form.gotoweIndicator->Width());
        EXPECT_EQ(form.takIndicator->Left(), form.gotoweIndicator->Left());
        EXPECT_EQ(form.LDobrzeZle->Parent(), form.RightPanel);
        EXPECT_FALSE(form.LDobrzeZle->Visible());
        EXPECT_FALSE(form.gotoweIndicator->Visible());
        EXPECT_FALSE(form.windowClock->Visible());
        // The clock is as wide as the strip left free under the columns is high: 512 / 8 = 64 and
        // 1080 / 8 = 135.
        EXPECT_EQ(form.windowClock->Width(), s.H / 8);
    }
}

TEST_F(Layout, TheDesignStaysWhileHiddenOrWithoutContent) {
    {
        TTivornMainForm hidden(nullptr);
        hidden.SetBounds(0, 0, 1920, 1080);
        // The form has not been shown, so this call must leave the design positions alone even
        // though the bounds have changed.
        hidden.FormResize();
        EXPECT_EQ(BoxOf(hidden.CenterPanel), (Box{216, 0, 353, 512}));
        EXPECT_EQ(BoxOf(hidden.RightPanel), (Box{575, 0, 217, 512}));
    }
    WriteArchive("kot\nPOZIOM 1\n"); // an item before any level: loading fails
    TTivornMainForm failed(nullptr);
    ASSERT_TRUE(failed.loadFailed);
    // With the handlers cleared, showing the form runs no OnShow code. The window is then visible,
    // so the design positions can stay only because the load failed, not because the form is
    // hidden.
    failed.OnShow = nullptr;
    failed.OnClose = nullptr;
    failed.Show();
    failed.SetBounds(0, 0, 1920, 1080);
    failed.FormResize();
    EXPECT_EQ(BoxOf(failed.CenterPanel), (Box{216, 0, 353, 512}));
    EXPECT_EQ(failed.infoPanel, nullptr);
}

TEST_F(Layout, TheBigFrameFollowsTheErrorInformationAndAssociations) {
    // The strokes are 10 wide. For a single stroke the shape itself is 10 wide and sits at 459 -
    // 10 = 449. For two sides it keeps the full width but runs from -15 to 463 in a column 448
    // high, which puts the top and bottom strokes outside the panel.
    const struct {
        const char* name;
        bool analysis, associations, arranged;
        Box frame;
    } cases[] = {
        {"detection: closed rectangle", false, false, false, {0, 5, 459, 438}},
        {"detection with associations", false, true, false, {0, 5, 459, 438}},
        {"analysis: one stroke at the right", true, false, false, {449, -15, 10, 478}},
        {"analysis, associations: both sides", true, true, false, {0, -15, 459, 478}},
        {"analysis, arranged: right only", true, true, true, {449, -15, 10, 478}},
    };
    TTivornMainForm& form = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().Analiza = c.analysis;
        Settings().Skojarzenia = c.associations;
        Settings().Ulozone = c.arranged;
        // Hiding the frame and giving it another colour first makes sure that LayoutBigFrame sets
        // both itself and does not just find them right from the round before.
        form.SDuzaRamka->Hide();
        form.SDuzaRamka->Pen()->SetColor(0x0000FF);
        form.LayoutBigFrame();
        EXPECT_EQ(BoxOf(form.SDuzaRamka), c.frame);
        EXPECT_TRUE(form.SDuzaRamka->Visible());
        EXPECT_EQ(form.SDuzaRamka->Pen()->Color(), TColor(0x03E9FC));
    }
}

TEST_F(Layout, WordsShrinkToFitTheirTileFromTheReferenceSize) {
    TTivornMainForm& form = Open();
    const int reference = form.gotoweIndicator->Label()->Font()->Size();
    ASSERT_EQ(reference, 13);
    TLabel* label = form.tileLabel[3][0];
    // The text may use the tile's width less 12 pixels, which is 117 - 12 = 105 at the design
    // size.
    const int room = form.tilePanel[3][0]->Width() - 12;
    // Measures with the label's current font at the time of the call, so the same phrase can be
    // measured again after the size is changed.
    const auto width = [&](const AnsiString& text) {
        return QFontMetrics(label->Font()->ToQFont()).horizontalAdvance(text.ToQString());
    };

    label->SetCaption("a");
    form.FitTileTexts();
    EXPECT_EQ(label->Font()->Size(), reference);

    const AnsiString phrase = AnsiString::FromUtf8("niedźwiedź polarny");
    label->SetCaption(phrase);
    form.FitTileTexts();
    const int shrunk = label->Font()->Size();
    EXPECT_LT(shrunk, reference);
    EXPECT_GT(shrunk, 5);
    EXPECT_LE(width(phrase), room);
    label->Font()->SetSize(shrunk + 1);
    EXPECT_GT(width(phrase), room); // the largest size that fits

    // Eighty wide letters cannot fit at a readable size, so this reaches the lower limit:
    // shrinking stops at 5 and the text is allowed to overflow.
    label->SetCaption(AnsiString(std::string(80, 'W')));
    form.FitTileTexts();
    EXPECT_EQ(label->Font()->Size(), 5);

    // A short word grows back, and the reference font is taken whole.
    label->SetCaption("kot");
    form.FitTileTexts();
    // The search has to start from the reference size and not from the label's present one, or a
    // tile that once held a long text would stay small.
    EXPECT_EQ(label->Font()->Size(), reference);
    EXPECT_TRUE(label->Font()->SameAs(*form.gotoweIndicator->Label()->Font()));
}

TEST_F(Layout, TileFramesExistOnlyBetweenShowAndClose) {
    TTivornMainForm& form = Open();
    ASSERT_NE(form.tileFrame[1][2], nullptr);
    // Selecting a tile makes currentFrame point to one of the frames, so freeing them must clear
    // that pointer as well or it would dangle.
    form.SelectTileAt(1, 2);
    EXPECT_EQ(form.currentFrame, form.tileFrame[1][2]);
    form.FreeTileFrames();
    EXPECT_EQ(form.currentFrame, nullptr);
    EXPECT_EQ(form.pictureBackdrop, nullptr);
    for (const auto& row : form.tileFrame)
        for (const TShape* frame : row)
            EXPECT_EQ(frame, nullptr);
    // Creating them again replaces, never doubles.
    ASSERT_TRUE(form.CreateTileFrames());
    ASSERT_TRUE(form.CreateTileFrames());
    // Counts by name among the panel's children, because the form's own pointer would show just
    // the newest backdrop and hide a leftover one.
    int shapes = 0;
    for (int i = 0; i < form.CenterPanel->ControlCount(); ++i)
        if (form.CenterPanel->Controls(i)->Name() == "PictureBackdrop") ++shapes;
    EXPECT_EQ(shapes, 1);
}

} // namespace

namespace {

class ShownLayout : public ScreenFixture {};

TEST_F(ShownLayout, ShowingTheWindowLaysItOutForTheScreen) {
    WriteArchive("POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n4 ser mysz\n");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A window that has the screen's size before it is shown gets no resize from
    // maximizing; it must be laid out all the same.
    const struct {
        const char* name;
        bool screenSizedBefore;
    } cases[] = {{"from the design size", false}, {"already at the screen's size", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTivornMainForm form(nullptr);
        if (c.screenSizedBefore) form.SetBounds(0, 0, screen.width(), screen.height());
        Box center{}, picture{};
        int width = 0, height = 0;
        TColor marker = 0;
        // ShowModal does not return until the form closes, so the measuring is queued beforehand
        // and runs inside the modal loop, once the form is shown. The values are copied out there
        // and checked after the loop has ended. Without the Close call the test would hang.
        QTimer::singleShot(0, &form, [&] {
            width = form.ClientWidth();
            height = form.ClientHeight();
            center = BoxOf(form.CenterPanel);
            picture = BoxOf(form.PRys0);
            marker = form.Shape101->Brush()->Color();
            form.Close();
        });
        form.ShowModal();
        ASSERT_EQ(width, screen.width());
        // The same rules as in the fixed table, applied to whatever screen the test runs on. For
        // 1920 x 1080 they give columns = 1080 - 135 = 945 and side = 915 / 4 - 4 = 224.
        const int columns = height - height / 8;
        const int side = (columns - 30) / 4 - 4;
        EXPECT_EQ(center, (Box{(width - width / 8) / 4 - 10, 0, width * 29 / 50, columns}));
        EXPECT_EQ(picture, (Box{(width * 29 / 50 - side) / 2, 18, side, side}));
        EXPECT_EQ(marker, form.CenterPanel->Color()) << "the design's sky blue is replaced";
    }
}

} // namespace
