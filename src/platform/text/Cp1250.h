// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

/// Conversions between code page 1250 and UTF-8 through iconv. Characters the
/// target cannot hold become '?' (in code page 1250) or U+FFFD (in UTF-8).
std::string Cp1250ToUtf8(std::string_view bytes);
std::string Utf8ToCp1250(std::string_view utf8);
