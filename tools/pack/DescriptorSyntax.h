#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Checks the content descriptor's syntax before it is packed: headings in
/// order, item line forms, line and token limits, and the code page.
class DescriptorSyntax {
public:
    static constexpr std::size_t kMaxLine = 9998;
    static constexpr std::size_t kMaxToken = 25;
    static constexpr std::size_t kTokensRead = 7;
    static constexpr int kLevels = 22;

    /// One message per problem, each beginning with its line number; empty
    /// when the descriptor is well formed.
    static std::vector<std::string> Check(std::string_view text);
};
