/*
 * Converts UTF-8 text to code page 1250 line by line, so that a failure can be reported with its
 * line number. One iconv descriptor serves all lines and is closed on success and failure alike.
 */
#include "democontent/DescriptorEncoder.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

// One line through iconv; glibc's table for the code page, not one of ours.
bool ConvertLine(iconv_t cd, std::string_view line, std::string& out) {
    std::vector<char> input(line.begin(), line.end());
    // Large enough for any line: each character takes one byte in code page 1250 and at least one
    // in UTF-8. The extra byte keeps the buffer from being empty.
    std::vector<char> output(line.size() + 1);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* o = output.data();
    std::size_t outLeft = output.size();
    // Puts the shared descriptor back to its initial state before each line.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Encode reads errno after this return, so nothing that may change it should come in between.
    // A failed line adds nothing to the output.
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1)) return false;
    out.append(output.data(), o);
    return true;
}

} // namespace

bool DescriptorEncoder::Encode(std::string_view utf8, std::string& cp1250, std::string& error) {
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        error = "the C library has no converter to code page 1250";
        return false;
    }
    cp1250.clear();
    int number = 0;
    bool ok = true;
    std::size_t pos = 0;
    while (ok && pos < utf8.size()) {
        std::size_t end = utf8.find('\n', pos);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(pos, end - pos);
        // Steps over the line feed. Text ending in one gets no extra empty line, and a last line
        // without one still receives CR LF: "a\nb" becomes "a\r\nb\r\n".
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!ConvertLine(cd, line, cp1250)) {
            error = "line " + std::to_string(number) +
                    (errno == EILSEQ ? ": a character that code page 1250 lacks, or not UTF-8"
                                     : ": cannot be converted");
            ok = false;
        }
        cp1250 += "\r\n";
    }
    iconv_close(cd);
    return ok;
}
