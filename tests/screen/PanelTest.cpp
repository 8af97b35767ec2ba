// SPDX-License-Identifier: GPL-3.0-or-later
// With the settings panel in place: level decisions are written back into it,
// and its parameter text goes into the record and the closing log record.
#include "ScreenFixture.h"

#include "common/EngineProbe.h"
#include "engine/Log.h"
#include "engine/TivornNames.h"
#include "platform/text/Cp1250.h"
#include "platform/text/LongString.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TUpDown.h"
#include "settings/TTivornPanelForm.h"

#include <fstream>
#include <iterator>

namespace {

// Runs the main form together with a live settings panel and checks both directions: level changes
// appear in the panel's controls, and the panel's values appear as text in the host record and the
// log. The form finds the panel through the global TivornPanelForm, which SetUp fills and TearDown
// clears. Block feeds finished screens straight into the engine, so AdaptLevel can decide without
// any being played.
std::string receivedProps;

void Collect(TRN_RESULTS& results) {
    // The text is copied during the call, because the form resets its record, Props included,
    // after the delivery.
    receivedProps = LongString::FromChars(results.Props).ToUtf8();
}

class WithPanel : public ScreenFixture {
protected:
    void SetUp() override {
        receivedProps.clear();
        WriteArchive("POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n4 ser mysz\n");
        CreateLogFolders(TivornNames::kLog);
        panel_ = std::make_unique<TTivornPanelForm>(nullptr);
        TivornPanelForm = panel_.get();
    }
    // The global is cleared first and the panel destroyed last, so the form never goes away with
    // the global pointing at a dead panel.
    void TearDown() override {
        TivornPanelForm = nullptr;
        form_.reset();
        panel_.reset();
    }
    void Block(int correct, int total) {
        for (int i = 0; i < total; ++i) {
            CWyniki w;
            // The correct screens come first: Block(4, 5) adds four right ones and then a wrong
            // one.
            w.correct = i < correct;
            EngineProbe(Form().engine).AddScreen(w);
        }
    }
    std::unique_ptr<TTivornPanelForm> panel_;
};

TEST_F(WithPanel, LevelDecisionsAreWrittenBackForTheNextTraining) {
    TTivornMainForm& form = Open();
    CProperties& s = Settings();
    // The setting counts levels from 0 and the panel from 1. Four of five right raises index 4 to
    // 5, shown as "6"; two of five then lowers it to 4, shown as "5".
    s.Poziom = 4;
    Block(4, 5);
    EXPECT_TRUE(form.engine.AdaptLevel());
    EXPECT_EQ(panel_->EPoziom->Text(), "6");
    EXPECT_EQ(panel_->UDPoziom->Position(), 6);
    Block(2, 5);
    EXPECT_TRUE(form.engine.AdaptLevel());
    EXPECT_EQ(panel_->EPoziom->Text(), "5");

    // Index 11 is the top here, so even a perfect block changes nothing. With Zestawy on, further
    // below, index 14 can still rise to 15.
    s.Poziom = 11;
    panel_->EPoziom->SetText("12");
    Block(5, 5);
    EXPECT_FALSE(form.engine.AdaptLevel());
    EXPECT_EQ(panel_->EPoziom->Text(), "12");

    s.Zestawy = true;
    s.Kategoria = 3;
    s.Poziom = 14;
    Block(5, 5);
    EXPECT_TRUE(form.engine.AdaptLevel());
    EXPECT_EQ(panel_->CBKategoria->ItemIndex(), 3);
    EXPECT_EQ(form.engine.LevelIndex(), 15);
}

TEST_F(WithPanel, TheSettingsTextGoesIntoTheRecordAndTheClosingRecord) {
    TTivornMainForm& form = Open();
    form.ResultsCallback = &Collect;
    form.engine.ResetTraining();
    form.FinishTraining();

    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(receivedProps.rfind("TivornCBInfoPanel=poziom; ", 0), 0u);
    EXPECT_TRUE(receivedProps.ends_with("; TivornUDPoziomWyzszy=80; ")) << receivedProps;

    std::ifstream in(LogFilePath(TivornNames::kLog), std::ios::binary);
    const std::string log = Cp1250ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
    // In the log the settings lose their module prefix and the blanks after ";".
    EXPECT_NE(log.find("UsrBreak=0;Props=CBInfoPanel=poziom;"), std::string::npos);
    EXPECT_NE(log.find("UDPoziomWyzszy=80;Script=;"), std::string::npos);
}

} // namespace
