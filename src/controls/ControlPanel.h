// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/ResDatFile.h"
#include "platform/ui/TPanel.h"

#include <array>
#include <vector>

class CClock;
class ControlButton;
class TImage;
class TLabel;

/// Button slots of the bar. Each slot has a fixed component name and caption; slot 3
/// stands for the speaker picture.
enum ButtonSlot : int {
    SlotDobrze = 0,    ///< "PDobrze", "DOBRZE"
    SlotZle = 1,       ///< "PZle", "ŹLE"
    SlotMinalCzas = 2, ///< "PMinalCzas", "MINĄŁ CZAS"
    SlotSpeaker = 3,   ///< the speaker picture
    SlotDalej = 4,     ///< "PDalej", "DALEJ"
    SlotTak = 5,       ///< "PTak", "TAK"
    SlotNie = 6,       ///< "PNie", "NIE"
    SlotGotowe = 7,    ///< "PGotowe", "GOTOWE"
    SlotNext = 8,      ///< "PNext", "NASTĘPNE ZDANIE" (layouts 8, 9) or "NASTĘPNE" (12, 13)
};

/// What ShowFeedback shows.
enum FeedbackKind : int {
    FeedbackDobrze = 0,     ///< "DOBRZE", green
    FeedbackZle = 1,        ///< "ŹLE", red
    FeedbackMinalCzas = 2,  ///< "MINĄŁ CZAS", black
    FeedbackPoprawic = 3,   ///< "PROSZĘ POPRAWIĆ", black
    FeedbackPrawidlowe = 4, ///< "PRAWIDŁOWE WYKONANIE", black
    FeedbackEmpty = 5,      ///< one blank, label hidden
};

/// Information fields at the bar's left end (1 to 6: caption and value; 7: the large
/// level number).
enum InfoField : int {
    InfoModule = 1,
    InfoTimeExpired = 2,
    InfoTimeLeft = 3,
    InfoLevel = 4,
    InfoCorrect = 5,
    InfoFailed = 6,
    InfoLevelNumber = 7,
};

/// The control bar of an exercise window: command buttons, optionally a clock and a
/// speaker picture at its right end, the information fields at its left end, and a
/// large feedback text that can replace everything. Fifteen fixed layouts (0 to 14);
/// every size follows from the bar's width and height when the layout is built, so an
/// owner that resizes the bar builds the layout again.
///
/// The bar opens its own archive (speaker picture, clock faces) and owns every control
/// it creates. The owner sets parent, place and size, then calls BuildLayout.
///
/// Hide marks: a child's Tag() is 1 when an explicit hide of the bar (SetButtonVisible,
/// HideClock) hid it, else 0; RestoreControls reads it.
class ControlPanel : public TPanel {
public:
    /// Opens the archive at `archivePath` (a missing file gives an archive whose loads
    /// all report "not found"), information fields on in mode 1, an empty bar.
    ControlPanel(TComponent* owner, const AnsiString& archivePath);
    /// Frees the controls, then closes the archive.
    ~ControlPanel() override;
    ControlPanel(const ControlPanel&) = delete;
    ControlPanel& operator=(const ControlPanel&) = delete;

    AnsiString ClassName() const override { return "ControlPanel"; }

    /// Bars of this binary still alive. A bar sits in its owner's object tree, which
    /// may belong to another binary (the host's application object).
    static int LiveCount();
    /// Frees (deletes) every bar still alive; bars are made with new. Runs by itself when
    /// this binary is unloaded while the application still runs, so that no bar outlives
    /// the code that drives it.
    static void FreeAll();

    // --- Layouts ---

    /// Frees every child control (last first) and forgets every reference.
    void Clear();
    /// Clear, then builds layout `layoutType` (0 to 14; any other number leaves the bar
    /// empty). `percent` is the share of the width for the right-hand area, at least 10;
    /// it is stored as given, and the geometry takes at most 1000.
    void BuildLayout(int layoutType, bool speaker, bool clock, int percent, bool boldMessage,
                     bool boldCaptions);
    /// Grows the canvas fonts of the buttons given (any may be null) together, one point
    /// per round, from 1 until a caption followed by "." no longer fits in
    /// maxWidth x maxHeight. Bold when the bold-captions flag is set.
    void FitCaptions(ControlButton* b1, ControlButton* b2, ControlButton* b3, ControlButton* b4,
                     int maxWidth, int maxHeight);
    void FitCaptions(ControlButton* b1, ControlButton* b2, ControlButton* b3, int maxWidth,
                     int maxHeight);

    // --- Information fields ---

    /// -1 counts as 1; 0 turns the fields off. Takes effect at the next BuildLayout.
    void SetInfoMode(int mode);
    /// The panel "PanelInfo" at the bar's left end.
    void CreateInfoPanel();
    /// The caption and value labels of `field` (1 to 7) on the information panel.
    void AddInfoField(int field, const AnsiString& caption);
    /// Shows the fields of `mode` (0 none, 1 the level number, 2 all) when all thirteen
    /// labels exist; any other mode changes nothing.
    void ApplyInfoMode(int mode);
    /// The value label of `field` (1 to 7) shows `text`; anything else does nothing.
    void SetInfoText(int field, const AnsiString& text);

    // --- Feedback and commands ---

    /// Hides every child and shows the text of `kind` in one size for all kinds (fitted
    /// to "PROSZĘ POPRAWIĆ" within 58 % of the bar), centred. Kind 5 leaves nothing shown.
    void ShowFeedback(int kind);
    /// Frees the feedback text, when there is one.
    void RemoveFeedback();
    /// RemoveFeedback, then shows every child (restoreAll: clearing the marks) or every
    /// child without a hide mark.
    void RestoreControls(bool restoreAll);
    /// The click handler of the button in `slot` (3: the speaker picture); nothing for
    /// an empty slot or a number outside 0 to 8.
    void SetButtonHandler(int slot, TNotifyEvent handler);
    /// Face colour of every button.
    void SetButtonColor(TColor color);
    /// Caption colours by button name: "PTak"/"PDobrze" green, "PNie"/"PZle" red,
    /// "PGotowe"/"PMinalCzas"/"PDalej"/"PNext" blue, any other `otherColor`.
    void SetCaptionColors(TColor otherColor);
    /// Frame width of every button.
    void SetFrameWidth(int width);
    /// Shows (clearing the mark) or hides (setting it) every button named `name`.
    void SetButtonVisible(bool visible, const AnsiString& name);
    void HideClock();
    void ShowClock();
    /// Passes `fraction` to the clock, when there is one.
    void SetClockFraction(double fraction);
    /// The cursor of the bar and of each direct child.
    void SetCursorAll(TCursor cursor);

    // --- State, for the owner and tests ---

    /// The button in `slot`, or null.
    ControlButton* Button(int slot) const;
    TImage* SpeakerImage() const { return speakerImage_; }
    CClock* GetClock() const { return clock_; }
    TLabel* FeedbackLabel() const { return feedbackLabel_; }
    TPanel* InfoFieldsPanel() const { return infoPanel_; }
    /// The caption label (fields 1 to 6) or value label (1 to 7) of a field, or null.
    TLabel* InfoCaptionLabel(int field) const;
    TLabel* InfoValueLabel(int field) const;
    int RightPercent() const { return rightPercent_; }
    int InfoMode() const { return infoMode_; }
    bool ShowInfo() const { return showInfo_; }
    bool BoldMessage() const { return boldMessage_; }
    bool BoldCaptions() const { return boldCaptions_; }
    float Margin() const { return margin_; }
    RESDATFILE& Archive() { return archive_; }

protected:
    /// Forgets a reference whose control leaves the bar's components.
    void Notification(TComponent* component, bool inserted) override;

private:
    /// The right-hand area, in bar coordinates (right and bottom exclusive).
    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int Width() const { return right - left; }
        int Height() const { return bottom - top; }
    };
    enum class SizeRule { Row, Column, TwoThirds };
    /// What the common steps computed for one layout.
    struct Frame {
        int W = 0;
        int H = 0;
        int a = 0;
        Area R;
        Area R2;
        int s = -1;
    };

    /// Common steps: right-hand area, item size, clock, speaker picture, R2.
    Frame BuildCommon(bool speaker, bool clock, double kR, double kB, SizeRule rule, double kS);
    /// A button of `slot` with its name, caption, fonts and green face.
    ControlButton* AddButton(int slot, bool mouseColours);
    /// FitCaptions with the widest box that leaves every caption on its button's face
    /// (the layouts that state only a height bound).
    void FitCaptionsToButtons(ControlButton* b1, ControlButton* b2, ControlButton* b3,
                              ControlButton* b4, int maxHeight);
    /// DALEJ centred in the bar, as layouts 2, 12 and 14 place it.
    ControlButton* BuildCentredDalej();
    /// A wide button centred in the bar with two stacked buttons to its right (layouts
    /// 10, 11, 13), captions fitted to W/8 x 0.42 H; `next` adds NASTĘPNE left of it.
    void BuildCentredTriple(int wideSlot, int upperSlot, int lowerSlot, bool next = false);
    /// Information fields, when they are on (every layout ends with this).
    void AddInfoFields();
    void ButtonMouseDown(TObject* sender);
    void ButtonMouseUp(TObject* sender);

    struct BarLayout;
    /// Layout `layoutType` from its row of the layout table; nothing for a type
    /// without one.
    void BuildLayoutType(int layoutType, bool speaker, bool clock);
    // The buttons' builders the layout table names.
    void BuildRowTriple(const Frame& f, const BarLayout& layout, bool speaker);
    void BuildColumnTriple(const Frame& f, const BarLayout& layout, bool speaker);
    void BuildDalej(const Frame& f, const BarLayout& layout, bool speaker);
    void BuildDalejUnderItems(const Frame& f, const BarLayout& layout, bool speaker);
    void BuildMinalAndDalej(const Frame& f, const BarLayout& layout, bool speaker);
    void BuildBottomRow(const Frame& f, const BarLayout& layout, bool speaker);
    void BuildWideDalej(const Frame& f, const BarLayout& layout, bool speaker);
    void BuildCentredTriple(const Frame& f, const BarLayout& layout, bool speaker);
    void BuildDalejAndMinal(const Frame& f, const BarLayout& layout, bool speaker);

    bool boldMessage_ = false;
    bool boldCaptions_ = false;
    float margin_ = 0.06f;
    RESDATFILE archive_;
    std::array<ControlButton*, 9> buttons_{};
    TImage* speakerImage_ = nullptr;
    CClock* clock_ = nullptr;
    TLabel* feedbackLabel_ = nullptr;
    // The feedback font size found for a bar size, so that each verdict does not
    // grow the font step by step again.
    struct FeedbackFit {
        int width = -1;
        int height = -1;
        bool bold = false;
        double margin = 0;
        int size = 0;
    } feedbackFit_;
    // The caption sizes found for a box and its captions, so that a new screen of a
    // bar of the same size does not grow every font step by step again.
    struct CaptionFit {
        int maxWidth = 0;
        int maxHeight = 0;
        bool bold = false;
        std::array<AnsiString, 4> captions; ///< empty where there is no button
        std::array<AnsiString, 4> fonts;    ///< their font names and styles, as measured
        std::array<int, 4> sizes{};
    };
    std::vector<CaptionFit> captionFits_;
    int rightPercent_ = 10;
    bool showInfo_ = true;
    TPanel* infoPanel_ = nullptr;
    std::array<TLabel*, 7> infoCaptions_{};
    std::array<TLabel*, 7> infoValues_{};
    int infoMode_ = 1;
};
