#pragma once

#include <string>
#include <string_view>

/// Turns the descriptor as kept in the repository (UTF-8, any line ends) into
/// the form the exercise reads: code page 1250 with CR LF line ends.
class DescriptorEncoder {
public:
    /// False, with `error` naming the line, when the text is not UTF-8 or holds
    /// a character code page 1250 lacks.
    static bool Encode(std::string_view utf8, std::string& cp1250, std::string& error);
};
