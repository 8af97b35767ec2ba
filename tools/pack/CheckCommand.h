#pragma once

#include <iosfwd>
#include <string>

/// `check ARCHIVE`: loads the content as the module does, looks up every
/// item's picture, decodes every picture and parses every sound, and prints
/// the items per level and every problem found.
class CheckCommand {
public:
    static constexpr int kLevels = 22;
    /// A screen shows four items of one level.
    static constexpr int kMinItems = 4;

    explicit CheckCommand(std::string archive);
    /// 0 when the archive is complete, 1 when problems were found, 2 when it
    /// cannot be opened.
    int Run(std::ostream& out, std::ostream& err) const;

private:
    std::string archive_;
};
