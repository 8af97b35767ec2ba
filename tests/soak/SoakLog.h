// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

/// The records of one module's daily log files that the soak compares with the
/// results it received: block summaries and closing records, in file order.
struct SoakLog {
    struct Block {
        int levelStart = 0, levelStop = 0, correct = 0, incorrect = 0, total = 0, timeExp = 0;
    };
    struct Closing {
        int screens = -1;
        std::string workTime; ///< as logged (long time format)
        std::string percent;
        std::string userBreak;
        std::string props;         ///< the settings text as logged, ending with ";"
        std::vector<Block> blocks; ///< the blocks logged since the previous closing
    };

    std::vector<Closing> closings;
    /// Blocks logged after the last closing record.
    std::vector<Block> pending;
    /// Lines that are neither records nor continuation lines of one.
    std::vector<std::string> strayLines;

    /// Reads every "*.log" file of `folder` in date order (names dd.MM.yyyy.log).
    static SoakLog Read(const std::string& folder);
};
