// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A shown exercise window in this process, driven tick by tick on a virtual
// clock, with a small archive of known words and one distinct sound per name.

#include "common/ArchiveWriter.h"
#include "common/TestMedia.h"
#include "common/TrainingSandbox.h"
#include "controls/ControlPanel.h"
#include "engine/Log.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "platform/ui/VirtualKeys.h"
#include "screen/TTivornMainForm.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace training {

/// The sounds the window may play, by their names in the archive (UTF-8).
inline const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = {
        "_ping_dobrze.wav",    "_ping_zle.wav",
        "proszę poprawić.wav", "prawidłowe wykonanie.wav",
        "minął czas.wav",      "Proszę ustawić wyrazy przy właściwych obrazkach.wav",
    };
    return names;
}

/// `count` items per level for `levels` levels: "A o_<word> <word>", so each
/// item's description is its word with "o_" before it.
inline std::string Descriptor(int levels, int count) {
    std::string text;
    for (int level = 1; level <= levels; ++level) {
        text += "POZIOM " + std::to_string(level) + "\r\n";
        for (int i = 0; i < count; ++i) {
            const std::string word = "w" + std::to_string(level) + "x" + std::to_string(i);
            text += "A o_" + word + " " + word + "\r\n";
        }
    }
    return text;
}

inline std::vector<TRN_RESULTS>& Received() {
    static std::vector<TRN_RESULTS> received;
    return received;
}

inline void Collect(TRN_RESULTS& results) {
    Received().push_back(results);
}

class TrainingTest : public testing::Test, protected TrainingSandbox {
protected:
    void SetUp() override {
        Received().clear();
        WriteArchive(Descriptor(2, 12));
    }
    void TearDown() override {
        if (form_ && form_->isVisible()) form_->Close();
        form_.reset();
    }

    void WriteArchive(const std::string& descriptor) {
        ArchiveWriter writer;
        writer.Add("qel_Tivorn.txt", descriptor);
        for (std::size_t i = 0; i < SoundNames().size(); ++i)
            writer.Add(AnsiString::FromUtf8(SoundNames()[i]).Bytes(),
                       MakeWave(100 + 10 * static_cast<int>(i)));
        ASSERT_TRUE(writer.WriteTo(Path("qel_Tivorn.dat")));
    }

    TTivornMainForm& Form() {
        if (!form_) {
            form_ = std::make_unique<TTivornMainForm>(nullptr);
            form_->ResultsCallback = &Collect;
        }
        return *form_;
    }

    /// Shows the window and then applies `configure` to the settings it read,
    /// as if the panel had held them; the instruction runs out and the first
    /// screen is up when this returns.
    void StartTraining(const std::function<void(CProperties&)>& configure = {}) {
        TTivornMainForm& form = Form();
        form.Show();
        ASSERT_EQ(form.engine.task.exerciseState, StateInstruction);
        if (configure) configure(form.engine.settings);
        form.pace = form.engine.settings.Szybkosc;
        form.engine.task.countdown = 5 / form.pace;
        Tick(5 / form.pace + 1);
        ASSERT_EQ(State(), StateRunning);
        sink_.ClearCalls();
    }

    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            clock_.Advance(1000);
    }
    int State() const { return form_->engine.task.exerciseState; }

    /// Ticks until the state is `state` (at most `limit` ticks); the number of ticks.
    int TicksUntil(int state, int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            Tick();
            if (!form_->isVisible() || State() == state) return n;
        }
        return -1;
    }

    /// The names of the sounds played since the last ClearCalls.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const RecordingSoundSink::Call& call : sink_.Calls()) {
            if (call.kind != RecordingSoundSink::Call::Memory) continue;
            const std::size_t samples = call.bytes.size() - 44;
            const std::size_t index = (samples - 100) / 10;
            names.push_back(index < SoundNames().size() ? SoundNames()[index] : "?");
        }
        return names;
    }

    /// The feedback text the bar shows ("" when none).
    std::string Feedback() const {
        ControlPanel* bar = form_->controlPanel;
        if (bar == nullptr || bar->FeedbackLabel() == nullptr) return "";
        TLabel* label = bar->FeedbackLabel();
        if (!label->Visible()) return "";
        return label->Caption().ToUtf8();
    }

    bool ColumnsShown() const {
        return form_->LeftPanel->Visible() && form_->CenterPanel->Visible() &&
               form_->RightPanel->Visible();
    }

    std::string Caption(int g, int r) const { return form_->tileLabel[g][r]->Caption().ToUtf8(); }
    bool Holds(int g, int r) const { return form_->HoldsWord(g, r); }
    TShape* Frame(int g, int r) const { return form_->tileFrame[g][r]; }

    /// Moves the pool word `word` of group `pool` into slot (`slotGroup`, `row`).
    void Place(int pool, const AnsiString& word, int slotGroup, int row) {
        TTivornMainForm& form = *form_;
        for (int j = 0; j < 4; ++j) {
            if (!form.HoldsWord(pool, j) || form.tileLabel[pool][j]->Caption() != word) continue;
            form.SelectTileAt(pool, j);
            form.MoveCurrentWord(slotGroup, row);
            return;
        }
        ADD_FAILURE() << "no pool word " << word.ToUtf8();
    }

    /// Every word (and description, when they are to be placed) beside its
    /// picture; words already placed go back to their pools first.
    void AnswerCorrectly() {
        TTivornMainForm& form = *form_;
        for (int g : {1, 2}) {
            const int pool = g == 1 ? 0 : 3;
            for (int r = 0; r < 4; ++r) {
                if (!form.HoldsWord(g, r) || (form.engine.settings.Ulozone && g == 1)) continue;
                form.SelectTileAt(g, r);
                form.MoveCurrentWord(pool, form.FirstEmptyRow(pool));
            }
        }
        const CCwiczenie& task = form.engine.task;
        const CProperties& settings = form.engine.settings;
        for (int k = 0; k < 4; ++k) {
            Place(3, task.screenPairs[k].first, 2, k);
            if (settings.Skojarzenia && !settings.Ulozone)
                Place(0, task.screenPairs[k].second, 1, k);
        }
    }

    /// Every word beside the next picture: all four wrong.
    void AnswerShifted() {
        const CCwiczenie& task = form_->engine.task;
        for (int k = 0; k < 4; ++k)
            Place(3, task.screenPairs[k].first, 2, (k + 1) % 4);
    }

    QByteArray TodaysLog() const {
        QFile log(QString::fromStdString(LogFilePath("qel_Tivorn")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    std::unique_ptr<TTivornMainForm> form_;
};

} // namespace training
