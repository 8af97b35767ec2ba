// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/TTivornMainForm.h"

#include "engine/Log.h"
#include "engine/ResultRecords.h"
#include "engine/TivornNames.h"
#include "platform/text/LongString.h"

// Records finished tasks and, at the end, closes the training's results: the engine completes
// them, a line goes to the log, and SendResults offers the completed record to the callback, if
// one is set, before clearing it. FinishTraining needs that order, since log and percentage read
// the finished totals.
void TTivornMainForm::RecordTask() {
    engine.RecordTask();
}

void TTivornMainForm::FinishTraining() {
    engine.CloseBlock();
    engine.FinishResults();
    const double percent = PercentFor(results.Total, engine.settings.MinLiczbaZadan);

    // The log gets the percentage without its fraction, 66.7 as 66; SendResults gets it whole.
    const AnsiString text = AnsiString::FromUtf8("Zamknięcie: ") +
                            "Ekranow=" + AnsiString::FromInt(results.Total) + ";" +
                            "CzasPracy=" + TimeToStr(results.WorkTime) + ";" +
                            "Percent=" + AnsiString::FromInt(static_cast<long long>(percent)) +
                            ";" + "UsrBreak=" + (userBreak ? "1" : "0") + ";" +
                            "Props=" + LongString::FromChars(results.Props) +
                            "Script=" + LongString::FromChars(results.Script) + ";";
    WriteLog(TivornNames::kLog, text);

    SendResults(percent, userBreak);
}

void TTivornMainForm::SendResults(double percent, bool userBreakFlag) {
    TRN_RESULTS& record = engine.CompleteRecord(percent, userBreakFlag);
    if (ResultsCallback != nullptr) ResultsCallback(record);
    engine.ClearRecord();
}
