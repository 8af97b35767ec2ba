#pragma once

#include "engine/CTivorn.h"
#include "module/TivornRecords.h"
#include "platform/time/DateTime.h"
#include "platform/ui/TForm.h"

/// The exercise window. Constructing it builds the engine, which opens the
/// archive and loads the content; showing it modally runs one training, and
/// closing it sends the training record to the host's result function.
class TTivornMainForm : public TForm {
public:
    explicit TTivornMainForm(TComponent* owner);
    ~TTivornMainForm() override;

    AnsiString ClassName() const override { return "TTivornMainForm"; }

    /// The exercise engine: archive, content and, later, the training's state.
    CTivorn engine;
    /// Set when the content did not load; the window then closes as soon as shown.
    bool loadFailed = false;
    /// The training record the host receives; reset after every delivery.
    TRN_RESULTS results;
    /// The host's result function; may be null (results are then not sent).
    TrnResultsCallback ResultsCallback = nullptr;

private:
    void FormShow();
    void FormClose();
    void FormKeyDown(Word& key);
    /// Completes the training record, hands it to the host and resets it.
    void SendResults(double percent, bool userBreak);

    TDateTime trainingStart_;
    bool userBreak_ = false;
};

/// The module's exercise window, or null while the module is not initialised.
extern TTivornMainForm* TivornMainForm;
