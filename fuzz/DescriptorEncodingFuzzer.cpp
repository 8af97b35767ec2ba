// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/DescriptorEncoding.h"
#include "pack/DescriptorSyntax.h"

#include <cstdlib>
#include <string>
#include <string_view>

// A descriptor as an author's editor saves it, through what build does to it:
// the encoding guess, the check for two encodings in one file, the conversion
// of UTF-8 to code page 1250 and the syntax check of the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool utf8 = DescriptorEncoding::IsUtf8(text);
    const std::string mixed = DescriptorEncoding::MixedProblem(text);
    if (utf8 && !mixed.empty()) std::abort();
    if (!mixed.empty() && mixed.rfind("line ", 0) != 0) std::abort();
    if (DescriptorEncoding::Utf8Line(text) != 0 && !utf8) std::abort();
    if (!utf8) {
        DescriptorSyntax::Check(text);
        return 0;
    }
    std::string converted;
    std::vector<std::string> problems;
    const bool ok = DescriptorEncoding::ToCp1250(text, converted, problems);
    if (ok != problems.empty()) std::abort();
    for (const std::string& p : problems)
        if (p.rfind("line ", 0) != 0) std::abort();
    if (!ok) return 0;
    // One byte a character: never longer than the UTF-8, and every line kept.
    if (converted.size() > size) std::abort();
    std::size_t lines = 0;
    for (const char c : converted)
        lines += c == '\n';
    std::size_t given = 0;
    for (const char c : text)
        given += c == '\n';
    if (lines != given) std::abort();
    DescriptorSyntax::Check(converted);
    return 0;
}
