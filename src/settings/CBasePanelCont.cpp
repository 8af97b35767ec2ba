// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/CBasePanelCont.h"

#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TUpDown.h"

namespace {

// Turns UTF-8 literals into the controls' string type; needed for texts with Polish letters.
AnsiString U(const char* utf8) {
    return AnsiString::FromUtf8(utf8);
}

// Numeric fields and lists are drawn in the tooltip background colour.
constexpr TColor kFieldColor = clInfoBk;
// The layouts below rely on these widths: the arrows are placed 25 to the right of their field,
// and the range field of 42 spans field and arrows together. Change them along with those offsets.
constexpr int kFieldWidth = 25;
constexpr int kArrowWidth = 17;
constexpr int kArrowHeight = 24;
constexpr int kListWidth = 80;
constexpr int kListHeight = 24;
constexpr int kListFontSize = 9;

// Creates a control that belongs to `owner` and appears inside `parent`. An empty name leaves it
// unnamed; PrefixControlNames gives such controls a number later.
template <class T> T* NewControl(TComponent* owner, TWinControl* parent, const AnsiString& name) {
    auto* control = new T(owner);
    control->SetParent(parent);
    if (!name.IsEmpty()) control->SetName(name);
    return control;
}

TLabel* NewLabel(TComponent* owner, TWinControl* parent, const AnsiString& name,
                 const AnsiString& caption, int left, int top, TColor color) {
    auto* label = NewControl<TLabel>(owner, parent, name);
    label->SetCaption(caption);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetColor(color);
    return label;
}

// Sets only the horizontal place and keeps the control's own height. The top of 0 lasts until the
// caller centres the field on its row.
TEdit* NewField(TComponent* owner, TWinControl* parent, const AnsiString& name,
                const AnsiString& text, int left, int width) {
    auto* field = NewControl<TEdit>(owner, parent, name);
    field->SetText(text);
    field->SetBounds(left, 0, width, field->Height());
    field->SetColor(kFieldColor);
    field->SetCtl3D(false);
    return field;
}

// The range goes in before the position, so that the position meets its own limits and not the
// default ones. The field is linked last, when the arrows already hold their starting value.
TUpDown* NewArrows(TComponent* owner, TWinControl* parent, const AnsiString& name, TEdit* field,
                   int left, int min, int max, int position) {
    auto* arrows = NewControl<TUpDown>(owner, parent, name);
    arrows->SetBounds(left, 0, kArrowWidth, kArrowHeight);
    arrows->SetMin(min);
    arrows->SetMax(max);
    arrows->SetPosition(position);
    arrows->SetIncrement(1);
    arrows->SetAssociate(field);
    return arrows;
}

// Centres `control` vertically on `anchor` (half the height difference, toward zero).
void CentreOn(TControl* control, const TControl* anchor) {
    // With an anchor at 30 of height 17 and a control of height 24, half of -7 is cut to -3 and
    // the control goes to 27.
    control->SetTop(anchor->Top() + (anchor->Height() - control->Height()) / 2);
}

// Null entries are skipped, so a list may name controls that were not built.
void SetHints(std::initializer_list<TControl*> controls, const AnsiString& hint) {
    for (TControl* control : controls)
        if (control) control->SetHint(hint);
}

} // namespace

// The state is set before the caller can attach OnClick, so building a box runs none of this
// form's handlers.
TCheckBox* CBasePanelCont::NewCheckBox(TComponent* owner, TWinControl* parent,
                                       const AnsiString& name, const AnsiString& caption,
                                       bool checked, int left, int top, int width, TColor color) {
    auto* box = NewControl<TCheckBox>(owner, parent, name);
    box->SetCaption(caption);
    box->SetBounds(left, top, width, box->Height());
    box->SetColor(color);
    box->SetChecked(checked);
    return box;
}

// A drop-down list that takes no typed text. The items must be added before the index is set, as
// it refers to them; it counts from 0, so 1 picks the second. The caller sets the bounds.
TComboBox* CBasePanelCont::NewList(TComponent* owner, TWinControl* parent, const AnsiString& name,
                                   std::initializer_list<const char*> items, int selected) {
    auto* list = NewControl<TComboBox>(owner, parent, name);
    list->SetStyle(csDropDownList);
    list->SetCtl3D(true);
    list->SetColor(kFieldColor);
    list->Font()->SetSize(kListFontSize);
    for (const char* item : items)
        list->Items()->Add(U(item));
    list->SetItemIndex(selected);
    return list;
}

// Only stores the choices; the controls appear when the Build methods are called. The `with` flags
// decide whether a row exists at all, the `Switch` flags whether the user sees a check box or just
// a label in it.
CBasePanelCont::CBasePanelCont(TComponent* owner, bool withPresentations, bool withMinTasks,
                               bool levelSwitch, bool trainingTimeSwitch, bool reactionTimeSwitch,
                               bool correctionsSwitch, bool presentationsSwitch)
    : TForm(owner), withPresentations(withPresentations), withMinTasks(withMinTasks),
      levelSwitch(levelSwitch), trainingTimeSwitch(trainingTimeSwitch),
      reactionTimeSwitch(reactionTimeSwitch), correctionsSwitch(correctionsSwitch),
      presentationsSwitch(presentationsSwitch), withInfo(true), nameCounter(0) {}

CBasePanelCont::~CBasePanelCont() = default;

// Makes the shell the groups share: a borderless panel, a coloured shape filling it and an
// underlined title. The caller puts its own controls into the returned panel and keeps the frame.
CBasePanelCont::GroupFrame CBasePanelCont::BuildGroupFrame(TPanel* panel, TComponent* owner,
                                                           TColor groupColor,
                                                           const AnsiString& caption, int left,
                                                           int top, int width, int height) {
    GroupFrame frame;
    frame.panel = NewControl<TPanel>(owner, panel, AnsiString());
    frame.panel->SetBounds(left, top, width, height);
    frame.panel->SetColor(panel->Color());
    frame.panel->SetBevelOuter(bvNone);

    frame.background = NewControl<TShape>(owner, frame.panel, AnsiString());
    frame.background->SetAlign(alClient);
    frame.background->Brush()->SetColor(groupColor);

    frame.title = NewControl<TLabel>(owner, frame.panel, AnsiString());
    frame.title->SetTransparent(true);
    frame.title->Font()->SetStyle(TFontStyles{fsUnderline});
    frame.title->SetCaption(caption);
    frame.title->SetTop(2);
    // Centring needs the title's final width, so font style and caption come first. A title 120
    // wide in a group of 200 starts at 40.
    frame.title->SetLeft((width - frame.title->Width()) / 2);
    return frame;
}

// Builds the main settings group. Rows are placed by number times `pitch`, starting at 1 so that
// the title has the space above them. Passing -1 for `height` or `pitch` has it worked out from
// the number of rows. A null panel builds nothing.
void CBasePanelCont::BuildBasicGroup(TPanel* panel, TComponent* owner, TColor groupColor,
                                     int height, int pitch) {
    if (!panel) return;
    // Five rows are there in every case: level, training time, reaction time, corrections and
    // pace. Each option adds one.
    const int rows = 5 + int(withPresentations) + int(withMinTasks) + int(withInfo);
    // Single-precision constants, as the layout was first computed.
    if (height == -1) height = static_cast<int>((static_cast<float>(rows) + 1.1f) * 25.0f);
    if (pitch == -1)
        pitch = static_cast<int>(static_cast<float>(height) / (static_cast<float>(rows) + 1.3f));
    const int width = 200;

    basicGroup = BuildGroupFrame(panel, owner, groupColor, U("Ustawienia podstawowe"), 15, 15,
                                 width, height);
    TPanel* group = basicGroup.panel;
    group->SetHint(U("Ustawienia podstawowe."));

    auto shape = [&](int left, int top, int w, int h) {
        auto* s = NewControl<TShape>(owner, group, AnsiString());
        s->SetBounds(left, top, w, h);
        s->Brush()->SetColor(groupColor);
        return s;
    };
    // Two outlined bands and a middle shape without a visible outline. The middle one, made last,
    // covers the inner edges of the bands and leaves one pixel free at each side for the outline.
    // At height 227 it runs from 45 to 215, across the band edges at 70 and 157.
    basicTopShape = shape(0, 0, width, 70);
    basicBottomShape = shape(0, height - 70, width, 70);
    basicMiddleShape = shape(1, height / 5, 198, height * 3 / 4);
    basicMiddleShape->Pen()->SetColor(groupColor);
    // The shapes were made after the title: keep it readable above them.
    basicGroup.title->BringToFront();

    // At width 200 the captions start at 16, the field at 153 and the arrows at 178, exactly where
    // the field ends.
    const int s = width / 12;
    const int boxWidth = width * 4 / 6;
    const int fieldLeft = width - 47;
    const int arrowLeft = width - 22;

    // Describes one row. The first four entries are references to the form's own members, so
    // buildRow fills those directly. Rows are written as plain brace lists, so the order of the
    // fields here must match the calls below.
    struct Row {
        QPointer<TCheckBox>& box;
        QPointer<TLabel>& label;
        QPointer<TEdit>& field;
        QPointer<TUpDown>& arrows;
        const char* suffix;
        const char* caption;
        bool checked;
        bool withSwitch;
        int min, max, position;
        const char* hint;
        bool validated; ///< the field is checked on leaving it
    };
    // Creates a check box and a label with the same caption in the same place and hides one of
    // them: the label if the user may switch the setting, otherwise the box.
    auto buildRow = [&](const Row& row, int k) {
        const int top = k * pitch + 5;
        // The suffix forms the component names, such as UDPoziom. The exercise window looks
        // controls up by prefixed names like TivornUDPoziom, so a changed suffix would make that
        // search come back empty.
        const AnsiString suffix(row.suffix);
        row.box = NewCheckBox(owner, group, "Ck" + suffix, U(row.caption), row.checked, s, top,
                              boxWidth, groupColor);
        row.label = NewLabel(owner, group, "L" + suffix, U(row.caption), s, top, groupColor);
        row.field = NewField(owner, group, "E" + suffix, AnsiString::FromInt(row.position),
                             fieldLeft, kFieldWidth);
        // The box serves as the anchor even in rows where it is hidden, since it keeps its bounds.
        CentreOn(row.field, row.box);
        row.arrows = NewArrows(owner, group, "UD" + suffix, row.field, arrowLeft, row.min, row.max,
                               row.position);
        CentreOn(row.arrows, row.box);
        if (row.withSwitch) {
            row.label->Hide();
        } else {
            // The hidden box keeps its state, which still counts when the settings are read.
            row.box->Hide();
            row.label->BringToFront();
        }
        SetHints({row.box, row.field, row.arrows}, U(row.hint));
        if (row.validated) {
            row.field->OnEnter = [this](TObject* sender) { SaveFieldText(sender); };
            row.field->OnExit = [this](TObject* sender) { CheckField(sender); };
        }
        // The handler outlives `row`, so it takes its own copies of the guarded pointers and not
        // the references. These turn null when a control is destroyed, hence the test before each
        // use.
        row.box->OnClick = [box = row.box, field = row.field, arrows = row.arrows](TObject*) {
            if (!box) return;
            if (field) field->SetEnabled(box->Checked());
            if (arrows) arrows->SetEnabled(box->Checked());
        };
    };

    buildRow({CkPoziom, LPoziom, EPoziom, UDPoziom, "Poziom", "Poziom trudności", true, levelSwitch,
              1, 100, 1, "Początkowy poziom trudności.", true},
             1);
    // Replaces the handler buildRow has just set. UpdateLevelRow has the same effect for this row
    // and can also be called without a click.
    CkPoziom->OnClick = [this](TObject*) { UpdateLevelRow(); };
    buildRow({CkCzasTreningu, LCzasTreningu, ECzasTreningu, UDCzasTreningu, "CzasTreningu",
              "Czas treningu [min]", true, trainingTimeSwitch, 5, 60, 30,
              "Ilość czasu przeznaczonego na trening.", true},
             2);
    buildRow({CkCzasReakcji, LCzasReakcji, ECzasReakcji, UDCzasReakcji, "CzasReakcji",
              "Czas reakcji [min]", false, reactionTimeSwitch, 1, 5, 3,
              "Maksymalna ilość czasu przeznaczona\nna rozwiązanie pojedyńczego zadania.", true},
             3);
    // This row starts unchecked, but the box got its state before its handler was attached, so
    // nothing has disabled the field and arrows yet.
    ECzasReakcji->SetEnabled(false);
    UDCzasReakcji->SetEnabled(false);
    buildRow({CkLiczbaPoprawek, LLiczbaPoprawek, ELiczbaPoprawek, UDLiczbaPoprawek,
              "LiczbaPoprawek", "Liczba poprawień", true, correctionsSwitch, 1, 3, 2,
              "Maksymalna liczba dopuszczalnych poprawek\ndla pojedyńczego zadania.", true},
             4);
    if (withPresentations) {
        // The row for the minimum number of tasks takes place 5 if it exists, and this one then
        // moves to 6.
        buildRow({CkLiczbaPowtPrez, LLiczbaPowtPrez, ELiczbaPowtPrez, UDLiczbaPowtPrez,
                  "LiczbaPowtPrez", "Dod. prez. słuch.", true, presentationsSwitch, 0, 4, 2,
                  "Maksymalna liczba dostępnych\nodtworzeń prezentacji dźwiękowej\n"
                  "dla pojedyńczego zadania.",
                  false},
                 withMinTasks ? 6 : 5);
        // The value changes through the arrows alone, which keep it in range, so the row is built
        // without the check on leaving.
        ELiczbaPowtPrez->SetReadOnly(true);
    }
    if (withMinTasks) {
        const AnsiString hint =
            U("Minimalna liczba wykonanych zadań\npotrzebnych do kwalifikacji poziomu.");
        // This setting has no switch, so the row is made by hand, with the label as the anchor for
        // centring.
        LMinLiczbaZadan = NewLabel(owner, group, AnsiString(), U("Min. liczba zadań"), s,
                                   5 * pitch + 5, groupColor);
        LMinLiczbaZadan->SetWidth(width * 4 / 5);
        EMinLiczbaZadan = NewField(owner, group, "EMinLiczbaZadan", "1", fieldLeft, kFieldWidth);
        CentreOn(EMinLiczbaZadan, LMinLiczbaZadan);
        UDMinLiczbaZadan =
            NewArrows(owner, group, "UDMinLiczbaZadan", EMinLiczbaZadan, arrowLeft, 1, 100, 1);
        CentreOn(UDMinLiczbaZadan, LMinLiczbaZadan);
        SetHints({LMinLiczbaZadan, EMinLiczbaZadan, UDMinLiczbaZadan}, hint);
        EMinLiczbaZadan->OnEnter = [this](TObject* sender) { SaveFieldText(sender); };
        EMinLiczbaZadan->OnExit = [this](TObject* sender) { CheckField(sender); };
    }
    if (withInfo) {
        LInformacja = NewLabel(owner, group, AnsiString(), U("Informacja"), s,
                               (withPresentations ? 6 : 5) * pitch + 6, groupColor);
        LInformacja->SetWidth(width * 4 / 5);
        CBInfoPanel = NewList(owner, group, "CBInfoPanel", {"brak", "poziom", "wszystko"}, 1);
        CBInfoPanel->SetBounds(LInformacja->Left() + 100, 0, kListWidth, kListHeight);
        CentreOn(CBInfoPanel, LInformacja);
        SetHints({LInformacja, CBInfoPanel},
                 U("Informacja wyswietlana na pasku\nkontrolnym cwiczenia."));
    }
    // The pace comes one place below the information row: 7 after 6 with presentations, 6 after 5
    // without.
    const int tempoRow = withPresentations ? 7 : 6;
    LSzybkosc = NewLabel(owner, group, "LSzybkosc", U("Tempo zadania"), s, tempoRow * pitch + 6,
                         groupColor);
    CBSzybkosc = NewList(owner, group, "CBSzybkosc", {"wolne", "normalne", "szybkie"}, 1);
    CBSzybkosc->SetBounds(s + 100, tempoRow * pitch + 4, kListWidth, kListHeight);
    SetHints({LSzybkosc, CBSzybkosc}, U("Opóźnienia pomiędzy zdarzeniami podczas zadania."));
}

// Makes the level's field and arrows usable only while its box is checked. Each pointer is tested,
// so a call before the group is built does nothing.
void CBasePanelCont::UpdateLevelRow() {
    if (!CkPoziom) return;
    const bool on = CkPoziom->Checked();
    if (EPoziom) EPoziom->SetEnabled(on);
    if (UDPoziom) UDPoziom->SetEnabled(on);
}

// Builds the upper and lower threshold and below them a read-only row showing both as a range. The
// two limits depend on each other, so each has its own exit check and its own arrow handler,
// attached once both rows exist.
void CBasePanelCont::BuildThresholdGroup(TPanel* panel, TComponent* owner, TColor groupColor) {
    if (!panel) return;
    const int h = 120;
    const int w = 185;
    // The group is 120 high and starts 135 above the panel's lower edge, which leaves a margin of
    // 15.
    thresholdGroup = BuildGroupFrame(panel, owner, groupColor, U("Progi poziomu trudności"), 225,
                                     panel->Height() - 135, w, h);
    TPanel* group = thresholdGroup.panel;
    group->SetName("PRegulacjaPoziomuTrudnosci");
    group->SetHint(U("Progi poziomu trudności"));

    // Spreads three rows below the title. With h at 120 the step is 76 / 3, so rows 1, 2 and 3
    // start at 35, 60 and 86.
    auto rowTop = [&](int r) { return (h - h / 5 - h / 6) * r / 3 + h / 12; };
    // At width 185 the field runs from 111 to 136, the arrows from there to 153, and the percent
    // sign stands at 158.
    const int labelLeft = w / 5;
    const int fieldLeft = w * 3 / 5;
    const int arrowLeft = w * 3 / 5 + 25;
    const int percentLeft = w * 4 / 5 + 10;

    struct Row {
        QPointer<TLabel>& label;
        QPointer<TEdit>& field;
        QPointer<TUpDown>& arrows;
        QPointer<TLabel>& percent;
        const char* caption;
        const char* name;
        int min, max, position;
    };
    // Unlike the basic rows, these have no check box, because a threshold cannot be switched off.
    // OnExit is left to the code below, since it differs between the two.
    auto buildRow = [&](const Row& row, int r) {
        row.label =
            NewLabel(owner, group, AnsiString(), U(row.caption), labelLeft, rowTop(r), groupColor);
        row.field = NewField(owner, group, AnsiString("E") + row.name,
                             AnsiString::FromInt(row.position), fieldLeft, kFieldWidth);
        CentreOn(row.field, row.label);
        row.arrows = NewArrows(owner, group, AnsiString("UD") + row.name, row.field, arrowLeft,
                               row.min, row.max, row.position);
        CentreOn(row.arrows, row.label);
        row.percent = NewLabel(owner, group, AnsiString(), "%", percentLeft, rowTop(r), groupColor);
        row.field->OnEnter = [this](TObject* sender) { SaveFieldText(sender); };
    };
    // The two ranges are shifted by 15 against each other, so a gap of 15 fits at both ends: an
    // upper limit of 15 leaves 0 for the lower one, and a lower limit of 85 leaves 100 for the
    // upper.
    buildRow({LPoziomWyzszy, EPoziomWyzszy, UDPoziomWyzszy, LProcentWyzszy, "wyższy",
              "PoziomWyzszy", 15, 100, 80},
             1);
    buildRow({LPoziomNizszy, EPoziomNizszy, UDPoziomNizszy, LProcentNizszy, "niższy",
              "PoziomNizszy", 0, 85, 60},
             2);
    EPoziomWyzszy->OnExit = [this](TObject* sender) { CheckUpperThreshold(sender); };
    EPoziomNizszy->OnExit = [this](TObject* sender) { CheckLowerThreshold(sender); };
    UDPoziomWyzszy->OnClick = [this](TObject*, TUDBtnType) { KeepLowerBelow(); };
    UDPoziomNizszy->OnClick = [this](TObject*, TUDBtnType) { KeepUpperAbove(); };
    SetHints({LPoziomWyzszy, UDPoziomWyzszy, EPoziomWyzszy},
             U("Procent poprawnych odpowiedzi koniecznych\ndo klasyfikacji na poziom wyższy."));
    SetHints({LPoziomNizszy, UDPoziomNizszy, EPoziomNizszy},
             U("Procent poprawnych odpowiedzi, poniżej którego\nnastępuje klasyfikacja na "
               "poziom niższy."));

    LPoziomAktualny =
        NewLabel(owner, group, AnsiString(), "aktualny", labelLeft, rowTop(3), groupColor);
    // Reads the two fields built above, so it has to come after them; it starts as 60-80.
    EPoziomAktualny = NewField(owner, group, "EPoziomAktualny",
                               EPoziomNizszy->Text() + "-" + EPoziomWyzszy->Text(), fieldLeft, 42);
    EPoziomAktualny->SetReadOnly(true);
    CentreOn(EPoziomAktualny, LPoziomAktualny);
    LProcentAktualny =
        NewLabel(owner, group, AnsiString(), "%", percentLeft, rowTop(3), groupColor);
}

// Three independent switches, of which only the first starts checked. At height 86 they stand at
// 25, 43 and 60.
void CBasePanelCont::BuildFeedbackGroup(TPanel* panel, TComponent* owner, TColor groupColor) {
    if (!panel) return;
    const int w = 175;
    const int h = 86;
    feedbackGroup =
        BuildGroupFrame(panel, owner, groupColor, U("Inf. zwrotna o wykonaniu"), 420, 15, w, h);
    TPanel* group = feedbackGroup.panel;
    CkInformacjaWzrokowa = NewCheckBox(owner, group, "CkInformacjaWzrokowa", "wzrokowa", true,
                                       w / 8, h * 6 / 20, w * 4 / 5, groupColor);
    CkInformacjaSluchowa = NewCheckBox(owner, group, "CkInformacjaSluchowa", U("słuchowa"), false,
                                       w / 8, h * 10 / 20, w * 4 / 5, groupColor);
    CkInformacjaZmianyPoziomu =
        NewCheckBox(owner, group, "CkInformacjaZmianyPoziomu", "zmiana poziomu", false, w / 8,
                    h * 14 / 20, w * 4 / 5, groupColor);
}

// Two choices that exclude each other because they share one parent panel; a radio button put into
// the same panel would join them. The group starts 7 below the feedback group, which ends at 101.
void CBasePanelCont::BuildErrorInfoGroup(TPanel* panel, TComponent* owner, TColor groupColor) {
    if (!panel) return;
    const int w = 175;
    const int h = 62;
    errorInfoGroup =
        BuildGroupFrame(panel, owner, groupColor, U("Informacja o błędzie"), 420, 108, w, h);
    TPanel* group = errorInfoGroup.panel;
    auto radio = [&](const char* name, const char* caption, int top) {
        auto* button = NewControl<TRadioButton>(owner, group, name);
        button->SetCaption(caption);
        button->SetBounds(w / 8, top, w * 4 / 5, button->Height());
        button->SetColor(groupColor);
        return button;
    };
    RBDetekcja = radio("RBDetekcja", "detekcja", h * 7 / 20);
    RBAnaliza = radio("RBAnaliza", "analiza", h * 13 / 20);
    // Gives the pair a defined answer from the start.
    RBDetekcja->SetChecked(true);
}

// Four input devices whose boxes share one click handler, which keeps at least one of them
// checked. Keyboard and mouse start checked, so the rule holds before the first click.
void CBasePanelCont::BuildDevicesGroup(TPanel* panel, TComponent* owner, TColor groupColor) {
    if (!panel) return;
    const int w = 175;
    const int h = 120;
    devicesGroup = BuildGroupFrame(panel, owner, groupColor, U("Urządzenia peryferyjne"), 420,
                                   panel->Height() - 135, w, h);
    TPanel* group = devicesGroup.panel;
    auto box = [&](const char* name, const char* caption, bool checked, int top) {
        auto* b = NewControl<TCheckBox>(owner, group, name);
        b->SetCaption(caption);
        b->SetBounds(w / 5, top, b->Width(), b->Height());
        b->SetColor(groupColor);
        b->SetChecked(checked);
        // Attached after the state is set; otherwise the handler could run while the other boxes
        // are still missing.
        b->OnClick = [this](TObject* sender) { DeviceClick(sender); };
        return b;
    };
    CkKlawiatura = box("CkKlawiatura", "klawiatura", true, h * 3 / 12);
    CkPanel = box("CkPanel", "panel", false, h * 5 / 12);
    CkMysz = box("CkMysz", "mysz", true, h * 7 / 12);
    CkEkran = box("CkEkran", "ekran dotykowy", false, h * 9 / 12);
    // The longest caption of the four gets a width of its own.
    CkEkran->SetWidth(110);
}

// Runs after a box has changed and does nothing while another is still checked; boxes not built
// count as cleared. If giving the check mark back raises a further click, that call finds the box
// checked and returns, so it cannot loop.
void CBasePanelCont::DeviceClick(TObject* sender) {
    for (TCheckBox* b : {CkEkran.data(), CkKlawiatura.data(), CkMysz.data(), CkPanel.data()})
        if (b && b->Checked()) return;
    // The last device was cleared: give it back, so one always stays usable.
    if (auto* clicked = dynamic_cast<TCheckBox*>(sender)) clicked->SetChecked(true);
}

// Puts `prefix` before the name of each control in the container and in the panels and group boxes
// nested in it. Call it once per panel: a second run with Tivorn would turn TivornEPoziom into
// TivornTivornEPoziom.
void CBasePanelCont::PrefixControlNames(TWinControl* container, const AnsiString& prefix) {
    if (!container) return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (!child) continue;
        // The counter is a member and goes on counting across nested panels and later calls, so
        // two unnamed controls do not get the same number.
        if (child->Name().IsEmpty()) child->SetName(AnsiString::FromInt(nameCounter++));
        child->SetName(prefix + child->Name());
        // Only these two kinds are entered. Both are window controls, which is what makes the
        // static cast below valid; a kind added here must be one too.
        const AnsiString kind = child->ClassName();
        if (kind == "TGroupBox" || kind == "TPanel")
            PrefixControlNames(static_cast<TWinControl*>(child), prefix);
    }
}

// Makes the form a fixed, centred dialog and puts the two buttons below the panel, flush with its
// right edge. It may be called again, as the earlier buttons are removed first.
void CBasePanelCont::BuildDialogButtons(TPanel* panel, TForm* form) {
    if (!panel || !form) return;
    // Automatic sizing stays off while things move and comes back at the end, so the form then
    // fits itself around the panel and the buttons.
    form->SetAutoSize(false);
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetBorderWidth(8);
    form->SetColor(clBtnFace);

    // On a first call both are null and nothing happens. The guarded pointers also turn null if
    // the buttons went with their form, so none is deleted twice.
    delete zastosujButton.data();
    delete anulujButton.data();
    auto button = [&](const char* caption, int left, int result) {
        auto* b = new TButton(form);
        b->SetParent(form);
        b->SetCaption(caption);
        b->Font()->SetName("MS Sans Serif");
        b->Font()->SetSize(8);
        b->SetBounds(left, panel->Top() + panel->Height() + 8, 80, b->Height());
        // A click ends a modal showing of the form with this result, so the buttons need no
        // handler.
        b->SetModalResult(result);
        return b;
    };
    // With a panel from 8 to 608, the first button starts at 528 and the second at 440, with a gap
    // of 8 between them.
    const int right = panel->Left() + panel->Width();
    zastosujButton = button("&Zastosuj", right - 80, mrOk);
    // Enter now triggers this button, and Escape the cancelling one below.
    zastosujButton->SetDefault(true);
    anulujButton = button("&Anuluj", zastosujButton->Left() - 8 - 80, mrCancel);
    anulujButton->SetCancel(true);

    form->SetAutoSize(true);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelOuter(bvNone);
}
