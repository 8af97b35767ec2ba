// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

class QString;

/// A text as the class library keeps it: code-page-1250 bytes. Conversions to
/// Unicode happen only where text is shown, measured or used as a file path.
class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* bytes) : bytes_(bytes ? bytes : "") {}
    AnsiString(std::string bytes) : bytes_(std::move(bytes)) {}
    AnsiString(std::string_view bytes) : bytes_(bytes) {}
    AnsiString(const char* bytes, std::size_t length) : bytes_(bytes, length) {}

    /// Text given in UTF-8 (source literals, file names); characters that code
    /// page 1250 lacks become '?'.
    static AnsiString FromUtf8(std::string_view utf8);
    static AnsiString FromQString(const QString& text);
    static AnsiString FromInt(long long value);

    std::string ToUtf8() const;
    QString ToQString() const;

    const std::string& Bytes() const { return bytes_; }
    const char* c_str() const { return bytes_.c_str(); }
    int Length() const { return static_cast<int>(bytes_.size()); }
    bool IsEmpty() const { return bytes_.empty(); }
    char operator[](int index) const { return bytes_[static_cast<std::size_t>(index)]; }

    /// Code-page-1250 lower-casing; the length never changes.
    AnsiString LowerCase() const;
    AnsiString UpperCase() const;
    /// Zero-based position of `what`, or -1.
    int Find(const AnsiString& what, int from = 0) const;
    /// Up to `count` bytes from the zero-based `start` (unlike the class
    /// library's, which counts from 1); a start below 0 counts as 0, one past
    /// the end gives the empty text.
    AnsiString SubString(int start, int count) const;
    /// Without the control bytes and blanks (bytes up to ' ') at either end.
    AnsiString Trim() const;
    /// Every occurrence of `from` replaced by `to`; with `ignoreCase` the
    /// match is made on code-page-1250 lower-case bytes.
    AnsiString Replaced(const AnsiString& from, const AnsiString& to,
                        bool ignoreCase = false) const;
    /// The text read as a decimal integer (blanks around it allowed), else `fallback`.
    int ToIntDef(int fallback) const;
    /// As ToIntDef, but says whether the text was an integer; `value` is set only then.
    bool TryToInt(int& value) const;

    AnsiString& operator+=(const AnsiString& other) {
        bytes_ += other.bytes_;
        return *this;
    }
    AnsiString& operator+=(char c) {
        bytes_ += c;
        return *this;
    }
    friend AnsiString operator+(AnsiString a, const AnsiString& b) { return a += b; }
    friend AnsiString operator+(AnsiString a, const char* b) { return a += AnsiString(b); }
    friend AnsiString operator+(const char* a, const AnsiString& b) { return AnsiString(a) += b; }

    /// Byte-wise order, bytes compared as unsigned values.
    friend bool operator==(const AnsiString& a, const AnsiString& b) = default;
    friend std::strong_ordering operator<=>(const AnsiString& a, const AnsiString& b);

private:
    std::string bytes_;
};

/// Lower-case of one code-page-1250 byte (capital letters to small, all else unchanged).
unsigned char LowerCase1250(unsigned char c);
/// The same as a table indexed by the byte, for loops over many bytes.
const std::array<unsigned char, 256>& LowerCaseTable1250();
unsigned char UpperCase1250(unsigned char c);
