#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// Checks the content descriptor's syntax before it is packed: headings in
/// order, item line forms, line and token limits, and the code page. The
/// format has no comments: a line starting with "#" is reported, since the
/// module would take it for an item.
class DescriptorSyntax {
public:
    static constexpr std::size_t kMaxLine = 9998;
    static constexpr std::size_t kTokensRead = 7;
    static constexpr std::size_t kMaxToken = 25;
    static constexpr int kLevels = 22;

    /// Where the descriptor puts things, as the module's loader reads it.
    struct Outline {
        /// Heading as first written ("POZIOM 3", "ZESTAWY 15"), by level index.
        std::map<int, std::string> headings;
        /// Line numbers of the item lines, in order, by the level index they go to.
        std::map<int, std::vector<int>> itemLines;
    };

    /// One message per problem, each beginning with its line number; empty
    /// when the descriptor is well formed. Fills `outline` when given.
    static std::vector<std::string> Check(std::string_view text, Outline* outline = nullptr);
};
