// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The descriptor's code page. The module reads code page 1250; authors'
/// editors mostly save UTF-8, which build converts and check points out.
class DescriptorEncoding {
public:
    /// How to convert by hand, for messages.
    static constexpr char kHint[] = "iconv -f UTF-8 -t CP1250";

    /// Whether the text is UTF-8: it starts with a byte-order mark, or it is
    /// valid UTF-8 holding at least one sequence of more than one byte (Polish
    /// letters in code page 1250 almost never form one).
    static bool IsUtf8(std::string_view text);
    /// The first line that shows the text is UTF-8 (1 for a byte-order mark),
    /// or 0 when IsUtf8 is false.
    static int Utf8Line(std::string_view text);
    /// For text that is not UTF-8 as a whole (IsUtf8 false) but writes a letter
    /// of code page 1250 in UTF-8 somewhere: "line L, column C: ..." naming that
    /// letter and the first character that is not UTF-8; empty otherwise.
    /// Columns count characters, a UTF-8 sequence as one.
    static std::string MixedProblem(std::string_view text);
    /// The first line holding a byte that code page 1250 leaves undefined, or
    /// 0; `byte` gets that byte.
    static int UndefinedByteLine(std::string_view text, unsigned char& byte);
    /// UTF-8 text (a byte-order mark is dropped) in code page 1250, line ends
    /// kept. False, with one "line L, column C: ..." message per character
    /// that code page 1250 lacks (and for text that is not UTF-8), when it
    /// cannot be converted whole.
    static bool ToCp1250(std::string_view utf8, std::string& cp1250,
                         std::vector<std::string>& problems);
};
