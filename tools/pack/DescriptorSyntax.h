// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ContentLoader.h"
#include "engine/LevelIndex.h"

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
    // The module's own limits: what it reads is what is checked.
    static constexpr auto kMaxLine = static_cast<std::size_t>(ContentFormat::kMaxLine);
    static constexpr auto kTokensRead = static_cast<std::size_t>(ContentFormat::kMaxTokens);
    static constexpr auto kMaxToken = static_cast<std::size_t>(ContentFormat::kMaxToken);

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
