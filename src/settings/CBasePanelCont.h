// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TUpDown.h"

#include <QPointer>

#include <initializer_list>

// The control references are guarded pointers: a control freed by its owner
// (the host's application object) reads as null instead of dangling.
/// The settings every exercise of the suite shares, built in code group by
/// group on a panel handed in by the exercise's own form. The controls are the
/// store of the settings: the engine reads them, writes the level back into
/// them, and their state is recorded with the results.
///
/// Every builder takes the panel to build on, the owner of the new controls
/// and the group colour; the new controls are parented to their group.
class CBasePanelCont : public TForm {
public:
    /// The frame every group is drawn in: a panel, its background shape and
    /// its underlined, centred title.
    struct GroupFrame {
        QPointer<TPanel> panel;
        QPointer<TShape> background;
        QPointer<TLabel> title;
    };

    /// The flags choose the optional rows of the basic group and whether a row
    /// shows a check box (switch set) or a plain label.
    CBasePanelCont(TComponent* owner, bool withPresentations, bool withMinTasks, bool levelSwitch,
                   bool trainingTimeSwitch, bool reactionTimeSwitch, bool correctionsSwitch,
                   bool presentationsSwitch);
    ~CBasePanelCont() override;

    /// "Ustawienia podstawowe" at 15, 15, 200 wide: level, training time,
    /// reaction time, corrections (and the optional rows), information shown
    /// and tempo. A height or pitch of -1 is computed from the number of rows.
    void BuildBasicGroup(TPanel* panel, TComponent* owner, TColor groupColor, int height = -1,
                         int pitch = -1);
    /// "Progi poziomu trudności": the two thresholds kept 15 apart and the
    /// read-only band between them.
    void BuildThresholdGroup(TPanel* panel, TComponent* owner, TColor groupColor);
    /// "Inf. zwrotna o wykonaniu": three independent feedback boxes.
    void BuildFeedbackGroup(TPanel* panel, TComponent* owner, TColor groupColor);
    /// "Informacja o błędzie": detection or analysis, one choice.
    void BuildErrorInfoGroup(TPanel* panel, TComponent* owner, TColor groupColor);
    /// "Urządzenia peryferyjne": four device boxes, at least one always checked.
    void BuildDevicesGroup(TPanel* panel, TComponent* owner, TColor groupColor);

    /// Gives every control under `container` the name prefix + its name, depth
    /// first through panels and group boxes; unnamed controls are first named
    /// after a running counter.
    void PrefixControlNames(TWinControl* container, const AnsiString& prefix);
    /// Lays `form` out as a dialog with "&Zastosuj" (OK) and "&Anuluj" (Cancel)
    /// under `panel`; nothing when either is missing.
    void BuildDialogButtons(TPanel* panel, TForm* form);
    /// The level field and arrows are enabled exactly when CkPoziom is checked.
    void UpdateLevelRow();

    /// Focus handlers of the numeric fields: keep the text on entering, check
    /// it against the arrows' range on leaving (error box and restore when it
    /// is rejected).
    void SaveFieldText(TObject* sender);
    void CheckField(TObject* sender);
    /// As CheckField, then keeps the thresholds at least 15 apart by moving the
    /// other one.
    void CheckUpperThreshold(TObject* sender);
    void CheckLowerThreshold(TObject* sender);
    /// Checks the numeric field of this panel that is being edited (entered and
    /// not yet left), if any, as leaving it would; false when its entry was
    /// refused. The field stays the one being edited.
    bool CheckPendingEntry();
    /// Lowers the lower threshold to upper - 15 when needed; refreshes the band.
    void KeepLowerBelow();
    /// Raises the upper threshold to lower + 15 when needed; refreshes the band.
    void KeepUpperAbove();

    // Configuration.
    bool withPresentations;
    bool withMinTasks;
    bool levelSwitch;
    bool trainingTimeSwitch;
    bool reactionTimeSwitch;
    bool correctionsSwitch;
    bool presentationsSwitch;
    bool withInfo;

    // Basic group.
    GroupFrame basicGroup;
    QPointer<TShape> basicTopShape;
    QPointer<TShape> basicBottomShape;
    QPointer<TShape> basicMiddleShape;
    QPointer<TCheckBox> CkPoziom;
    QPointer<TLabel> LPoziom;
    QPointer<TEdit> EPoziom;
    QPointer<TUpDown> UDPoziom;
    QPointer<TCheckBox> CkCzasTreningu;
    QPointer<TLabel> LCzasTreningu;
    QPointer<TEdit> ECzasTreningu;
    QPointer<TUpDown> UDCzasTreningu;
    QPointer<TCheckBox> CkCzasReakcji;
    QPointer<TLabel> LCzasReakcji;
    QPointer<TEdit> ECzasReakcji;
    QPointer<TUpDown> UDCzasReakcji;
    QPointer<TCheckBox> CkLiczbaPoprawek;
    QPointer<TLabel> LLiczbaPoprawek;
    QPointer<TEdit> ELiczbaPoprawek;
    QPointer<TUpDown> UDLiczbaPoprawek;
    QPointer<TCheckBox> CkLiczbaPowtPrez;
    QPointer<TLabel> LLiczbaPowtPrez;
    QPointer<TEdit> ELiczbaPowtPrez;
    QPointer<TUpDown> UDLiczbaPowtPrez;
    QPointer<TLabel> LMinLiczbaZadan;
    QPointer<TEdit> EMinLiczbaZadan;
    QPointer<TUpDown> UDMinLiczbaZadan;
    QPointer<TLabel> LInformacja;
    QPointer<TComboBox> CBInfoPanel;
    QPointer<TLabel> LSzybkosc;
    QPointer<TComboBox> CBSzybkosc;

    // Threshold group.
    GroupFrame thresholdGroup;
    QPointer<TLabel> LPoziomWyzszy;
    QPointer<TEdit> EPoziomWyzszy;
    QPointer<TUpDown> UDPoziomWyzszy;
    QPointer<TLabel> LProcentWyzszy;
    QPointer<TLabel> LPoziomNizszy;
    QPointer<TEdit> EPoziomNizszy;
    QPointer<TUpDown> UDPoziomNizszy;
    QPointer<TLabel> LProcentNizszy;
    QPointer<TLabel> LPoziomAktualny;
    QPointer<TEdit> EPoziomAktualny;
    QPointer<TLabel> LProcentAktualny;

    // Feedback group.
    GroupFrame feedbackGroup;
    QPointer<TCheckBox> CkInformacjaWzrokowa;
    QPointer<TCheckBox> CkInformacjaSluchowa;
    QPointer<TCheckBox> CkInformacjaZmianyPoziomu;

    // Error-information group.
    GroupFrame errorInfoGroup;
    QPointer<TRadioButton> RBDetekcja;
    QPointer<TRadioButton> RBAnaliza;

    // Devices group.
    GroupFrame devicesGroup;
    QPointer<TCheckBox> CkKlawiatura;
    QPointer<TCheckBox> CkPanel;
    QPointer<TCheckBox> CkMysz;
    QPointer<TCheckBox> CkEkran;

    // The settings form's dialog buttons.
    QPointer<TButton> zastosujButton;
    QPointer<TButton> anulujButton;

    /// Trimmed text of the numeric field that last got the focus.
    AnsiString savedText;
    /// Names the unnamed controls in PrefixControlNames.
    int nameCounter;

protected:
    /// A check box on `parent`, at `left`, `top`, `width` wide in its own height.
    static TCheckBox* NewCheckBox(TComponent* owner, TWinControl* parent, const AnsiString& name,
                                  const AnsiString& caption, bool checked, int left, int top,
                                  int width, TColor color);
    /// A drop-down list of `items` (UTF-8) on `parent` in the settings' field
    /// colour and font, `selected` chosen; the caller places it.
    static TComboBox* NewList(TComponent* owner, TWinControl* parent, const AnsiString& name,
                              std::initializer_list<const char*> items, int selected);
    /// Builds the group frame (panel, background shape, title) on `panel`.
    GroupFrame BuildGroupFrame(TPanel* panel, TComponent* owner, TColor groupColor,
                               const AnsiString& caption, int left, int top, int width, int height);

private:
    /// Steps 1 to 3 of the field check; false when the entry was rejected (the
    /// box was shown and the saved text put back). `value` gets the number.
    bool CheckFieldText(TEdit* field, int& value);
    /// The check of a numeric field as on leaving it (with the threshold rules
    /// for the thresholds); false when the entry was refused: the error box was
    /// shown and the saved text put back.
    bool CheckEntry(TEdit* field);
    /// The upper and the lower threshold's check; false when refused.
    bool CheckUpperEntry(TEdit* field);
    bool CheckLowerEntry(TEdit* field);
    /// The arrows that give a field its range, or null.
    TUpDown* ArrowsOf(const TEdit* field) const;
    /// Writes both thresholds and the band between them.
    void WriteThresholds(int lower, int upper);
    void DeviceClick(TObject* sender);
};
