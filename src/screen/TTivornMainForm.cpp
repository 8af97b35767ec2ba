#include "screen/TTivornMainForm.h"

#include "engine/ResultRecords.h"
#include "platform/ui/Colors.h"
#include "platform/ui/VirtualKeys.h"

#include <cstdlib>
#include <ctime>

TTivornMainForm* TivornMainForm = nullptr;

namespace {

// This module's settings panel has no field for the minimum number of tasks, so
// the settings' default holds for every training.
constexpr int kMinTasks = 3;

} // namespace

TTivornMainForm::TTivornMainForm(TComponent* owner) : TForm(owner), results{} {
    SetName("TivornMainForm");
    SetCaption("Zembra");
    SetColor(clWhite);
    OnShow = [this](TObject*) { FormShow(); };
    OnClose = [this](TObject*, TCloseAction&) { FormClose(); };
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, Word& key, TShiftState) { FormKeyDown(key); };

    trainingStart_ = Now();
    ResetResults(results);
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    loadFailed = engine.LoadContent() == 0;
    if (!loadFailed) engine.CheckResources();
}

TTivornMainForm::~TTivornMainForm() = default;

void TTivornMainForm::FormShow() {
    if (loadFailed) {
        Close();
        return;
    }
    SetWindowState(wsMaximized);
    trainingStart_ = Now();
    userBreak_ = false;
}

void TTivornMainForm::FormKeyDown(Word& key) {
    // Escape ends the training at the user's wish, whatever has the focus.
    if (key != VK_ESCAPE) return;
    key = 0;
    userBreak_ = true;
    Close();
}

void TTivornMainForm::FormClose() {
    SendResults(PercentFor(results.Total, kMinTasks), userBreak_);
}

void TTivornMainForm::SendResults(double percent, bool userBreak) {
    results.WorkTime = Now() - trainingStart_;
    results.Percent = percent;
    results.UsrBreak = userBreak ? 1 : 0;
    if (ResultsCallback != nullptr) ResultsCallback(results);
    ResetResults(results);
}
