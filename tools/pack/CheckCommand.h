#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// `check ARCHIVE`: reads the content as the module does and reports every
/// problem with its place: descriptor lines that break the format (the same
/// syntax check that build runs), levels with too few items or missing,
/// items whose picture the archive lacks, sounds the exercise plays that are
/// missing, entries whose names clash when case is ignored, and pictures and
/// sounds that do not decode (with the decoder's reason). Levels are named by
/// their heading ("POZIOM 3", "ZESTAWY 15").
class CheckCommand {
public:
    static constexpr int kLevels = 22;
    /// A screen shows four items of one level.
    static constexpr int kMinItems = 4;

    /// With `json`, the report is one JSON object instead of lines of text.
    explicit CheckCommand(std::string archive, bool json = false);
    /// 0 when the archive is complete, 1 when problems were found, 2 when it
    /// cannot be opened or is not an archive.
    int Run(std::ostream& out, std::ostream& err) const;

private:
    struct Problem {
        std::string place;
        std::string problem;
    };
    struct Level {
        std::string heading;
        int items = 0;
    };
    struct Report {
        int entries = 0;
        std::vector<Level> levels;
        std::vector<Problem> problems;
    };

    void Print(const Report& report, std::ostream& out) const;
    void PrintJson(const Report& report, std::ostream& out) const;

    std::string archive_;
    bool json_ = false;
};
