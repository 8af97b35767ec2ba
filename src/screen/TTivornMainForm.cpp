// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/TTivornMainForm.h"

#include "controls/CClock.h"
#include "controls/InfoPanel.h"
#include "controls/TGotowe.h"
#include "engine/Random.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TTimer.h"
#include "screen/WindowColors.h"

// Builds the exercise window's controls in code and wires their events to the form's handlers. The
// constructor first creates the columns with their tiles, pictures, click areas and timers, then
// the hidden indicators, which need the right column, and only then loads the content. Controls
// are reached both through named fields and through arrays indexed by group and row, and both hold
// the same pointers. Positions set here are design values for a 792 x 512 client area.
TTivornMainForm* TivornMainForm = nullptr;

namespace {

using namespace WindowColors;

// Joins prefix and number without padding: Numbered("Shape", 302) is "Shape302".
AnsiString Numbered(const char* prefix, int n) {
    return AnsiString(prefix) + AnsiString::FromInt(n);
}

// The owner governs the panel's lifetime, the parent where it is drawn. The caption is emptied
// after SetName because in this class library naming a control can also set its caption.
TPanel* MakePanel(TComponent* owner, TWinControl* parent, const AnsiString& name) {
    auto* panel = new TPanel(owner);
    panel->SetName(name);
    panel->SetParent(parent);
    panel->SetBevelOuter(bvNone);
    panel->SetCaption(AnsiString());
    panel->SetParentColor(true);
    return panel;
}

} // namespace

TTivornMainForm::TTivornMainForm(TComponent* owner) : TForm(owner) {
    BuildControls();
    BuildIndicators();
    // The value goes through long long because converting a floating-point number too large for
    // unsigned is undefined, whereas long long to unsigned just keeps the low bits, the ones that
    // change from start to start.
    SeedRandom(static_cast<unsigned>(static_cast<long long>(Now().Val * kMsPerDay)));

    // A result of 0 means failure. infoPanel then stays null, so code that uses it has to rule out
    // loadFailed first, while the controls built above exist in either case.
    loadFailed = engine.LoadContent() == 0;
    if (!loadFailed) {
        TimerSec->SetEnabled(false);
        currentPanel = nullptr;
        currentLabel = nullptr;
        currentFrame = nullptr;
        infoPanel = new InfoPanel(this);
        infoPanel->SetParent(this);
        infoPanel->Hide();
        engine.CheckResources();
    }
}

TTivornMainForm::~TTivornMainForm() = default;

// Creation order is stacking order here: what is made later on the same parent lies on top. Moving
// a block can therefore hide a control or take its mouse presses.
void TTivornMainForm::BuildControls() {
    SetName("TivornMainForm");
    SetCaption("Zembra");
    SetBorderStyle(bsNone);
    SetPosition(poScreenCenter);
    SetClientWidth(792);
    SetClientHeight(512);
    SetColor(kBackground);
    Font()->SetName("Arial");
    // A negative height gives the character height in pixels; 11 is 8 points at 96 dots per inch.
    Font()->SetHeight(-11);
    // Lets the form see keys before the focused control does, so FormKeyDown works wherever the
    // focus is.
    SetKeyPreview(true);
    OnShow = [this](TObject*) { FormShow(); };
    OnClose = [this](TObject*, TCloseAction&) { FormClose(); };
    // The key is handed on by reference, so a change made in FormKeyDown reaches the code that
    // raised the event.
    OnKeyDown = [this](TObject*, Word& key, TShiftState) { FormKeyDown(key); };
    OnKeyUp = [this](TObject*, Word& key, TShiftState) { FormKeyUp(key); };
    OnResize = [this](TObject*) { FormResize(); };

    // The message labels first: drawn on the window, under the columns.
    const auto messageLabel = [this](const char* name, TWinControl* parent) {
        auto* label = new TLabel(this);
        label->SetName(name);
        label->SetParent(parent);
        // With automatic sizing the label would shrink to its text, and centring within the given
        // bounds would have no effect.
        label->SetAutoSize(false);
        label->SetAlignment(taCenter);
        label->SetLayout(tlCenter);
        label->SetCaption(AnsiString());
        return label;
    };
    LInfo = messageLabel("LInfo", this);
    LSecInfo = messageLabel("LSecInfo", this);
    LInfo->SetBounds(0, 170, 792, 60);
    LSecInfo->SetBounds(0, 250, 792, 60);

    const auto column = [this](const char* name, int left, int width) {
        TPanel* panel = MakePanel(this, this, name);
        // Undoes MakePanel's setting so that the column keeps a colour of its own; the panels
        // placed inside it still follow their parent.
        panel->SetParentColor(false);
        panel->SetColor(kBackground);
        panel->SetBounds(left, 0, width, 512);
        return panel;
    };
    // The left column ends at 217, one pixel into the centre one, which spans 216 to 569. The
    // right one runs from 575 to 792, the client width.
    LeftPanel = column("LeftPanel", 0, 217);
    CenterPanel = column("CenterPanel", 216, 353);
    RightPanel = column("RightPanel", 575, 217);

    // Made before the pictures and tiles so that it lies beneath them on CenterPanel.
    SDuzaRamka = new TShape(this);
    SDuzaRamka->SetName("SDuzaRamka");
    SDuzaRamka->SetParent(CenterPanel);
    SDuzaRamka->Brush()->SetColor(kBackground);
    SDuzaRamka->Pen()->SetColor(kSelected);
    SDuzaRamka->Pen()->SetWidth(8);
    SDuzaRamka->SetBounds(0, 5, 353, 502);

    BuildPictures();
    // The pools go to the outer columns, while both slot groups (1 and 2) share the centre.
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r)
            BuildTile(g, r, g == 0 ? LeftPanel : g == 3 ? RightPanel : CenterPanel);
    BuildMarkers();

    LDobrzeZle = messageLabel("LDobrzeZle", LeftPanel);
    LSecDobrzeZle = messageLabel("LSecDobrzeZle", LeftPanel);

    TimerSec = new TTimer(this);
    TimerSec->SetName("TimerSec");
    TimerSec->SetEnabled(false);
    TimerSec->SetInterval(1000);
    TimerSec->OnTimer = [this](TObject*) { TimerSecTimer(); };
    TimerOpoznienie = new TTimer(this);
    TimerOpoznienie->SetName("TimerOpoznienie");
    TimerOpoznienie->SetEnabled(false);
    TimerOpoznienie->SetInterval(200);
    TimerOpoznienie->OnTimer = [this](TObject*) { TimerOpoznienieTimer(); };
}

// The bounds depend on the row only, so groups 1 and 2 start at the same place on CenterPanel
// until a layout moves them.
void TTivornMainForm::BuildTile(int g, int r, TPanel* parent) {
    // Numbers run from 1 through the groups: (2, 3) is 2 * 4 + 3 + 1 = 12 and (3, 0) is 13.
    const int n = g * 4 + r + 1;
    TPanel* panel = MakePanel(this, parent, Numbered("Panel", n));
    panel->SetBounds(23, 18 + r * 100, 171, 44);
    if (n == 13)
        panel->OnClick = [this](TObject* sender) { Panel13Click(sender); };
    else
        panel->OnClick = [this](TObject* sender) { PRzecz7Click(sender); };
    if (g == 0) panel->Hide();

    // The face comes before the label, and both fill the panel. The transparent label thus lies on
    // top, shows the face behind its text and receives the presses.
    auto* shape = new TShape(this);
    shape->SetName(Numbered("Shape", n));
    shape->SetParent(panel);
    shape->SetAlign(alClient);
    shape->Brush()->SetColor(kTileFace);
    shape->Pen()->SetColor(kDarkGreen);
    shape->Pen()->SetWidth(2);

    auto* label = new TLabel(this);
    label->SetName(Numbered("Label", n));
    label->SetParent(panel);
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetAlign(alClient);
    label->SetCaption("Label1");
    label->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                int y) { Label9MouseDown(sender, button, shift, x, y); };

    // Grid references: group g holds panels g*4+1 .. g*4+4 from the top.
    tilePanel[g][r] = panel;
    tileLabel[g][r] = label;
}

void TTivornMainForm::BuildPictures() {
    // The tables hold addresses of the named fields, so one loop can fill those and the arrays.
    // Panels count from 0 and images from 1: row 2 is PRys2 with Image3.
    TPanel** panels[4] = {&PRys0, &PRys1, &PRys2, &PRys3};
    TImage** images[4] = {&Image1, &Image2, &Image3, &Image4};
    for (int i = 0; i < 4; ++i) {
        TPanel* panel = MakePanel(this, CenterPanel, Numbered("PRys", i));
        panel->SetBounds(126, 18 + i * 104, 100, 100);
        auto* image = new TImage(this);
        image->SetName(Numbered("Image", i + 1));
        image->SetParent(panel);
        image->SetAlign(alClient);
        // Keeps the picture's aspect ratio inside the square panel instead of stretching it.
        image->SetProportional(true);
        image->OnClick = [this](TObject* sender) { RysunekOnClick(sender); };
        *panels[i] = panel;
        *images[i] = image;
        picturePanel[i] = panel;
        pictureImage[i] = image;
    }
}

void TTivornMainForm::BuildMarkers() {
    // The order has to match kind * 4 + r below. For kind 2, row 1 that is entry 9, Shape302, and
    // the name is built as (2 + 1) * 100 + 1 + 1 = 302.
    TShape** markers[16] = {&Shape101, &Shape102, &Shape103, &Shape104, &Shape201, &Shape202,
                            &Shape203, &Shape204, &Shape301, &Shape302, &Shape303, &Shape304,
                            &Shape401, &Shape402, &Shape403, &Shape404};
    using Handler = void (TTivornMainForm::*)(TObject*, TMouseButton, TShiftState, int, int);
    const Handler rowHandlers[4] = {
        &TTivornMainForm::Shape101MouseDown, &TTivornMainForm::Shape102MouseDown,
        &TTivornMainForm::Shape103MouseDown, &TTivornMainForm::Shape104MouseDown};
    TPanel* const parents[4] = {CenterPanel, CenterPanel, LeftPanel, RightPanel};
    for (int kind = 0; kind < 4; ++kind)
        for (int r = 0; r < 4; ++r) {
            auto* shape = new TShape(this);
            shape->SetName(Numbered("Shape", (kind + 1) * 100 + r + 1));
            shape->SetParent(parents[kind]);
            shape->Brush()->SetColor(kMarkerDesign);
            shape->Pen()->SetColor(kMarkerDesign);
            // Rows step by 104 like the picture panels. Those span 126 to 226, so the right-hand
            // areas start 4 pixels beyond them.
            shape->SetBounds(kind == 1 ? 230 : 10, 18 + r * 104, 40, 90);
            // Areas left and right of a picture share that row's handler; those in the pool
            // columns all take a word back, whatever the row.
            const Handler handler = kind < 2 ? rowHandlers[r] : &TTivornMainForm::CofnijElement;
            // The handler is captured by value because the local variable is gone long before the
            // first press.
            shape->OnMouseDown = [this, handler](TObject* sender, TMouseButton button,
                                                 TShiftState shift, int x, int y) {
                (this->*handler)(sender, button, shift, x, y);
            };
            *markers[kind * 4 + r] = shape;
        }
}

// Has to run after BuildControls, since everything here is placed on RightPanel.
void TTivornMainForm::BuildIndicators() {
    // Never shown in a training: made hidden, it decodes none of its bitmaps.
    windowClock = new CClock(this, &engine.archive, false);
    windowClock->SetName("WindowClock");
    windowClock->SetParent(RightPanel);
    windowClock->Hide();

    const auto indicator = [this](const char* name, const char* caption, float widthShare,
                                  float topFactor, TNotifyEvent onClick) {
        auto* gotowe = new TGotowe(this);
        gotowe->SetName(name);
        gotowe->SetParent(RightPanel);
        gotowe->SetCaption(caption);
        gotowe->SetWidthShare(widthShare);
        gotowe->SetTopFactor(topFactor);
        // The click is attached to the indicator's inner label, not to the indicator itself.
        gotowe->Label()->OnClick = std::move(onClick);
        gotowe->Resize();
        gotowe->Hide();
        return gotowe;
    };
    gotoweIndicator = indicator("GotoweIndicator", "GOTOWE", 0.75f, 1.4f,
                                [this](TObject* sender) { sbKoniecClick(sender); });
    gotoweIndicator->SetLeftFactor(1.2f);
    // The indicator was already sized inside the lambda with its earlier left factor, so it is
    // laid out again for the new one to count.
    gotoweIndicator->Resize();
    nieIndicator = indicator("NieIndicator", "NIE", 0.35f, 2.6f,
                             [this](TObject* sender) { PNieClick(sender); });
    takIndicator = indicator("TakIndicator", "TAK", 0.35f, 2.6f,
                             [this](TObject* sender) { PTakClick(sender); });
}
