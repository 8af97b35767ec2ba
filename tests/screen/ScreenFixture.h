// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/TrainingSandbox.h"
#include "screen/TTivornMainForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

/// The training sandbox (program folder, clock standing still, dialogs answered
/// without a person, sounds recorded) with an archive in its folder, and an
/// exercise window shown (without its own show handler, so the test decides the
/// settings) and laid out at a chosen size.
class ScreenFixture : public testing::Test, protected TrainingSandbox {
protected:
    ScreenFixture() : TrainingSandbox(EncodeDate(2026, 3, 10) + EncodeTime(10, 0, 0, 0)) {}

    using Entries = std::vector<std::pair<std::string, std::string>>;

    /// Writes the archive: the descriptor (UTF-8, stored as code page 1250)
    /// and further entries as given.
    void WriteArchive(const std::string& descriptorUtf8, const Entries& entries = {});
    /// Copies the demo archive into the program folder.
    void UseDemoArchive();
    /// A descriptor line per pair "x desc word", and a picture entry
    /// "fot\<word>.jpg" for each.
    static Entries PicturesFor(const std::vector<std::string>& words);

    /// Builds the window, shows it at `width` x `height` with its tile frames,
    /// mouse on, the first level, everything else at the settings' defaults.
    TTivornMainForm& Open(int width = 792, int height = 512);
    TTivornMainForm& Form() { return *form_; }
    CProperties& Settings() { return form_->engine.settings; }

    /// Visible-word captions of a tile group, by row ("" for an empty tile).
    std::vector<std::string> Words(int group) const;
    /// The tile with the visible frame (-1, -1 when none, (-2, -2) when several).
    TileRef VisibleFrame() const;

    std::unique_ptr<TTivornMainForm> form_;
};
