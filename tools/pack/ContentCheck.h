// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pack/ContentEntries.h"

#include <optional>
#include <string>
#include <vector>

/// The one verdict build and check give on content: problems, which keep the
/// exercise from using it (build writes nothing, check exits 1), and warnings
/// about what the exercise can do without (levels missing or too small for a
/// screen, resources missing, pictures far larger than shown), printed by
/// both and failing only `check --strict`.
class ContentCheck {
public:
    /// A screen shows four items of one level.
    static constexpr int kScreenItems = 4;
    /// Pictures are shown at a few hundred pixels; beyond this a photograph
    /// only costs decoding time.
    static constexpr int kLargePicture = 2000;

    struct Finding {
        std::string place;
        std::string text;
    };
    struct Level {
        std::string heading; ///< "POZIOM 3", "ZESTAWY 15"
        int items = 0;
    };
    struct Verdict {
        std::vector<Level> levels;
        std::vector<Finding> problems;
        std::vector<Finding> warnings;
        /// With `acceptUtf8`, the descriptor as converted to code page 1250
        /// when it was UTF-8: what build stores in its place.
        std::optional<std::string> convertedDescriptor;
    };

    /// Checks everything the exercise reads from `entries`. With `acceptUtf8`
    /// a UTF-8 descriptor is converted first (build); otherwise it is a problem.
    static Verdict Run(ContentEntries& entries, bool acceptUtf8);

    /// The most items of `level` (at most kScreenItems) that can stand on
    /// one screen together.
    static int ScreenItems(const class CVektorPoziomow& levels, int level);
};
