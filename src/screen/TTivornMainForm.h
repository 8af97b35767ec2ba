// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/CTivorn.h"
#include "module/TivornRecords.h"
#include "platform/time/DateTime.h"
#include "platform/ui/TForm.h"

#include <QPointer>

#include <array>

class CClock;
class ControlPanel;
class InfoPanel;
class TGotowe;
class TImage;
class TLabel;
class TPanel;
class TShape;
class TTimer;

/// The exercise window: three columns of word tiles and pictures above the
/// control bar. Designed at 792 x 512 and shown maximized; FormResize lays
/// everything out again from the window's size. Constructing it builds the
/// engine, which opens the archive and loads the content; showing it modally
/// runs one training, and closing it sends the training record to the host.
///
/// Tiles are addressed by group (0 association pool, 1 association slots, 2
/// name slots, 3 name pool) and row (0 to 3, top to bottom); slot row r belongs
/// to picture r. A tile holds a word exactly when its panel is visible.
class TTivornMainForm : public TForm {
public:
    explicit TTivornMainForm(TComponent* owner);
    ~TTivornMainForm() override;

    AnsiString ClassName() const override { return "TTivornMainForm"; }

    /// The exercise engine: archive, content, settings, screen state, bookkeeping.
    CTivorn engine;
    /// Set when the content did not load; the window then closes as soon as shown.
    bool loadFailed = false;
    /// The training record the host receives (the engine's); reset after every delivery.
    const TRN_RESULTS& results = engine.Results();
    /// The host's result function; may be null (results are then not sent).
    TrnResultsCallback ResultsCallback = nullptr;

    // --- Controls of the window (owned by it) ---
    TPanel *LeftPanel = nullptr, *CenterPanel = nullptr, *RightPanel = nullptr;
    /// Picture panels and their images (picture r: PRys<r>, Image<r+1>).
    TPanel *PRys0 = nullptr, *PRys1 = nullptr, *PRys2 = nullptr, *PRys3 = nullptr;
    TImage *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr;
    /// The whole-screen verdict frame (detection) or separator strokes (analysis).
    TShape* SDuzaRamka = nullptr;
    /// Invisible click areas: beside the pictures (1xx left, 2xx right) and over
    /// the picture rows in the pool columns (3xx left, 4xx right).
    TShape *Shape101 = nullptr, *Shape102 = nullptr, *Shape103 = nullptr, *Shape104 = nullptr;
    TShape *Shape201 = nullptr, *Shape202 = nullptr, *Shape203 = nullptr, *Shape204 = nullptr;
    TShape *Shape301 = nullptr, *Shape302 = nullptr, *Shape303 = nullptr, *Shape304 = nullptr;
    TShape *Shape401 = nullptr, *Shape402 = nullptr, *Shape403 = nullptr, *Shape404 = nullptr;
    /// Training messages, drawn on the window under the columns.
    TLabel *LInfo = nullptr, *LSecInfo = nullptr;
    /// Feedback labels; always hidden (the bar shows the feedback).
    TLabel *LDobrzeZle = nullptr, *LSecDobrzeZle = nullptr;
    /// 1000 ms: the state machine's tick.
    TTimer* TimerSec = nullptr;
    /// 200 ms repeat guard of some commands; 20 ms time-out animation.
    TTimer* TimerOpoznienie = nullptr;

    /// Built at construction on RightPanel, kept hidden: the window's clock and
    /// the "GOTOWE", "NIE" and "TAK" indicators. The "GOTOWE" indicator's label
    /// font is the reference font of word tiles and messages.
    CClock* windowClock = nullptr;
    TGotowe* gotoweIndicator = nullptr;
    TGotowe* nieIndicator = nullptr;
    TGotowe* takIndicator = nullptr;
    /// The training summary shown during a pause (built with loaded content).
    InfoPanel* infoPanel = nullptr;
    /// The control bar, created when the window is shown (may be null before).
    ControlPanel* controlPanel = nullptr;

    /// Tile frames (outline 8 pixels around a tile; yellow selected, green
    /// correct, red wrong) and the green picture backdrop: they exist from
    /// CreateTileFrames to FreeTileFrames, otherwise null.
    std::array<std::array<TShape*, 4>, 4> tileFrame{};
    TShape* pictureBackdrop = nullptr;

    /// Word tiles by group and row: the panel (named Panel<4g+r+1>, over its face
    /// Shape<4g+r+1>) and its caption (Label<4g+r+1>). Pictures by row.
    std::array<std::array<TPanel*, 4>, 4> tilePanel{};
    std::array<std::array<TLabel*, 4>, 4> tileLabel{};
    std::array<TPanel*, 4> picturePanel{};
    std::array<TImage*, 4> pictureImage{};
    /// The current tile (each may be null).
    TPanel* currentPanel = nullptr;
    TLabel* currentLabel = nullptr;
    TShape* currentFrame = nullptr;

    /// Set when the user ended the training with Escape; cleared by every new screen.
    bool userBreak = false;
    /// Which action the Insert key performs next; cleared by every new screen.
    bool insertToggle = false;
    /// Per-slot verdicts of the last judging; cleared by every new screen.
    std::array<bool, 4> nameSlotCorrect{};
    std::array<bool, 4> associationSlotCorrect{};

    // --- Layout ---

    /// Lays out every control from the window's size. Nothing while the window
    /// is hidden or the content failed to load.
    void FormResize();
    /// Fits each tile's caption: from the reference font down, one point at a
    /// time, until it fits the tile (never below 5); then RefreshButtons.
    void FitTileTexts();
    /// The big frame for a new screen: a closed rectangle in detection mode; in
    /// analysis mode two side strokes (associations to place) or one stroke at
    /// the right edge of the centre column.
    void LayoutBigFrame();
    /// Message labels as wide as the window, LInfo at `top`, LSecInfo 80 below,
    /// both at the smaller of client height/24 and client width/32.
    void LayoutMessageLabels(int top);
    /// Creates the sixteen tile frames and the picture backdrop (replacing any
    /// left from before); false when that failed.
    bool CreateTileFrames();
    /// Frees what CreateTileFrames made and forgets the current frame.
    void FreeTileFrames();

    // --- Task presentation ---

    /// Sets up a new screen: draws four pairs, shows the pictures and deals the
    /// words into the tiles, then shows the three columns. With nothing left to
    /// draw the training ends ("KONIEC TRENINGU", state 8).
    void StartScreen();
    /// Loads picture i from "v:\<name>.jpg" when the archive has it, else from
    /// "fot\<name>.jpg"; a picture that is missing or does not load leaves its
    /// image empty.
    void LoadScreenPictures();
    /// Empties every tile, hides frames, indicators and, unless `hideTiles` is
    /// false (the caller then sets their visibility), the tiles, the big frame
    /// and the bar's buttons.
    void ResetTiles(bool hideTiles = true);
    /// Single names: brings the next word into the top tile of the name pool.
    void PresentNextName();
    /// Brings the next description into the top tile of the association pool.
    void PresentNextDescription();
    /// The end of training by exhaustion: "KONIEC TRENINGU", columns hidden,
    /// state 8 with 7 ticks.
    void ShowTrainingEnd();

    // --- Answers ---

    /// Makes (g, r) current without moving any word.
    void SelectTileAt(int g, int r);
    /// Moves the current tile's word to (g, r), which becomes current.
    void MoveCurrentWord(int g, int r);
    /// Makes (g, r) current without changing its panel's visibility; RefreshButtons.
    void JumpToTile(int g, int r);
    /// The mouse model: selects the pressed word, or moves the selected word
    /// into the slot of the pressed picture (keeping the pools packed).
    void HandleTileClick();
    /// Counts the filled name and association slots into the task state.
    void CountPlaced();
    /// Moves the selected pool word into the first empty slot of its kind
    /// (guarded by the 200 ms repeat timer).
    void PlaceSelected();
    /// Moves the selected slot word back to the first empty tile of its pool.
    void TakeBack();
    /// "TAK" on a slot: the next word or description, or back to the pool.
    void AdvancePresentation();
    /// Hides the indicators, shows the bar's three buttons and its controls.
    void RefreshButtons();
    /// Whether tile (g, r) holds a word (its panel is visible).
    bool HoldsWord(int g, int r) const;
    /// First row of group g without a word, or -1.
    int FirstEmptyRow(int g) const;

    // Mouse and command handlers, named after the module's controls; all do
    // nothing while the mouse is off.

    /// A press on any of the sixteen tile captions (Label1 to Label16; `sender`
    /// says which). Left button: as a click on the tile; right button on a slot
    /// word: that word back to the first empty tile of its pool. Only in a state
    /// of StateRunning or below.
    void Label9MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    /// A click on a tile's panel (Panel1 to Panel16 but Panel13; `sender` says
    /// which): HandleTileClick for that tile. Only in a state of StateRunning or below.
    void PRzecz7Click(TObject* sender);
    /// A click on Panel13, the top tile of the name pool (group 3, row 0): as
    /// PRzecz7Click, but in every state.
    void Panel13Click(TObject* sender);
    /// A click on picture Image1 to Image4 (`sender`): the selected word goes
    /// into that picture's name slot, or its association slot when the
    /// selection is in the association groups.
    void RysunekOnClick(TObject* sender);
    /// A press on the click area beside picture 1 (Shape101 on its left,
    /// Shape201 on its right): as a click on Image1. Shape102 to Shape104 the
    /// same for pictures 2 to 4 (Shape202 to Shape204 on their right).
    void Shape101MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void Shape102MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void Shape103MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void Shape104MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    /// A press on a click area over the pool columns (Shape301 to Shape304 left,
    /// Shape401 to Shape404 right): as "NIE".
    void CofnijElement(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    /// "TAK" (the bar's button, its hidden indicator, the keys): a selected slot
    /// word AdvancePresentation, a selected pool word PlaceSelected.
    void PTakClick(TObject* sender);
    /// "NIE" (the bar's button, its hidden indicator, the keys): TakeBack.
    void PNieClick(TObject* sender);

    // --- Bookkeeping ---

    /// Records the finished screen in the engine.
    void RecordTask();
    /// The end of a training: closes the block, completes the record, logs the
    /// closing record ("Zamknięcie: ") and sends the record to the host.
    void FinishTraining();
    /// Completes the training record, hands it to the host and resets it.
    void SendResults(double percent, bool userBreak);

    // --- evaluation, timers, keys, start and end ---
    /// Show: a fresh control bar (layout 10), the tile frames, the settings read
    /// and logged, the spoken instruction; the training starts in state 11.
    void FormShow();
    /// Close: the results go to the host; timers stop, the tile frames go and a
    /// pointer hidden for a touch screen comes back.
    void FormClose();
    /// Escape and Pause in any state; the main key table while a screen runs
    /// (state 0 or below) and the keyboard is on.
    void FormKeyDown(Word& key);
    /// A released Tab is taken as "A".
    void FormKeyUp(Word& key);
    /// "GOTOWE" of the bar and the hidden indicator (needs the mouse setting).
    void sbKoniecClick(TObject* sender);
    /// TimerSec's tick: the state in force acts.
    void TimerSecTimer();
    /// TimerOpoznienie's tick: the time-out animation in state 7, else the end of
    /// the repeat guard.
    void TimerOpoznienieTimer();

    /// "GOTOWE": commands hidden, judging after 1/pace ticks (state 5).
    void ConfirmScreen();
    /// Marks and returns the verdict: detection through the big frame, analysis
    /// slot by slot ("???" in empty slots, red frames for wrong ones).
    bool JudgeScreen();
    /// Hides every tile frame and the big frame, pens back to yellow.
    void ClearMarks();
    /// Green marks where the user had been wrong (analysis) or a green big frame.
    void MarkWrongSlots();
    /// Analysis: wrong words back to their pools, "???" slots emptied.
    void ReturnWrongWords();
    /// The right words in every slot for `ticks`/pace ticks (state 6).
    void ShowCorrectArrangement(int ticks);
    /// "MINĄŁ CZAS" with the 20 ms clock animation (state 7).
    void ReactionTimeOver();
    /// Columns hidden, bar empty; the next screen follows (state 4).
    void ShowBlank();
    /// Records the screen, counts it for the level and starts the next one.
    void FinishScreen();
    /// "PAUZA" with the training summary (state 1; only from state 0).
    void PauseTraining();
    /// Back to the state paused from.
    void ResumeTraining();
    /// Escape: "KONIEC TRENINGU" for 7/pace ticks, or closing at once in state 8
    /// or after the training time ran out.
    void EscapePressed();
    /// Backspace, Delete: the selected slot word back to its pool (guarded).
    void TakeBackByKey();
    /// Space: the next tile holding a word, group after group (guarded).
    void NextTile();
    /// "A", Tab: to the first word on the other side (associations only).
    void SwitchSide();
    /// Arrows: words between slots, the selection between tiles (guarded).
    void MoveByArrow(Word key);
    /// The text of a level decision ('C', 'N', 'P'); empty for anything else.
    static AnsiString LevelMessage(char levelChange);

    /// 1 slow, 2 normal, 3 fast: every delay is divided by it.
    int pace = 1;
    /// Clock position of the time-out animation, 1 down to 0.
    float expiredClockValue = 1.0f;
    /// Time of day the window was shown; the bar's times count from it.
    TDateTime trainingStartTime;
    /// The training time ran out: only Escape acts.
    bool trainingOver = false;

private:
    int Delay(int ticks) const;
    void PlaySound(const char* utf8Name);
    void ShowColumns(bool visible);
    /// The three indicators and the bar's three buttons hidden.
    void HideCommands();
    void ShowBarFeedback(int kind);
    void SetClocks(double fraction);
    /// Stops both timers and closes the window.
    void EndWindow();
    void RunningTick();
    void Judge();
    void JudgeSlot(int g, int k, const AnsiString& accepted1, const AnsiString& accepted2,
                   bool& slotCorrect, bool& verdict);
    void VerdictExpired();
    void CorrectionPrompt(bool detection);
    void EndCorrectionPrompt();
    void ReturnWrongWord(int g, int i, int pool);
    void BetweenScreens();
    void ReactionTimeOverTick();
    bool AssociationsToPlace() const;
    /// The repeat guard: true while it runs, else it starts and false.
    bool RepeatGuarded();
    bool JumpToWordFrom(int g, int fromRow);

    QPointer<QWidget> barAlive_;
    TCursor savedCursor_ = crDefault;
    bool cursorHidden_ = false;

public:
    // --- end of evaluation, timers, keys, start and end ---

private:
    void BuildControls();
    void BuildTile(int g, int r, TPanel* parent);
    void BuildPictures();
    void BuildMarkers();
    void BuildIndicators();
    void LayoutTiles();
    void LayoutMarkers();
    /// The gap closing of a pool: the words below `row` move up one tile.
    void ClosePoolGap(int g, int row);
    /// Mouse set on (the touch-screen setting implies it).
    bool MouseOn() const;
    /// The tile whose label or panel is `sender`; (0, 0) when it is none.
    TileRef TileOf(const TObject* sender) const;
};

/// The module's exercise window, or null while the module is not initialised.
extern TTivornMainForm* TivornMainForm;
