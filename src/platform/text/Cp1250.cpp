// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Cp1250.h"

#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace {

// iconv descriptors are costly to open; one pair serves the whole process, and
// since a descriptor keeps shift state, each conversion holds its lock.
class Converter {
public:
    // A failed open is kept as the -1 descriptor, which Run and the destructor both test for.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // `badInputStep` is how many bytes to skip after bad input: 1 for single-byte text, while a
    // larger value also marks the input as UTF-8.
    std::string Run(std::string_view in, std::string_view replacement, std::size_t badInputStep) {
        std::string out;
        // Without a descriptor the input is handed back unconverted.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::string(in);
        std::lock_guard lock(mutex_);
        // Clears any shift state the previous conversion left in the shared descriptor.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            // Keeps what was converted before looking at the error, since iconv stops at the bad
            // character with the earlier ones already written.
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (r == static_cast<std::size_t>(-1)) {
                // The buffer is merely full; `src` has moved on, so the next turn resumes there.
                if (errno == E2BIG) continue;
                // EILSEQ / EINVAL: a character the target lacks or a broken sequence.
                out.append(replacement);
                std::size_t step = badInputStep;
                if (errno == EILSEQ && badInputStep > 1) {
                    // Skip one whole UTF-8 sequence.
                    unsigned char lead = static_cast<unsigned char>(*src);
                    // The lead byte gives the length: 0xE4 skips three bytes, so one character
                    // becomes one '?', while a stray 0x80 skips one.
                    step = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                }
                // A sequence cut off at the end may have fewer bytes left than the step, and
                // `srcLeft` is unsigned and must not wrap.
                if (step > srcLeft) step = srcLeft;
                src += step;
                srcLeft -= step;
            }
        }
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        // A null input makes iconv write out anything it still holds back.
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return out;
    }

private:
    iconv_t cd_;
    std::mutex mutex_;
};

} // namespace

std::string Cp1250ToUtf8(std::string_view bytes) {
    static Converter converter("UTF-8", "CP1250");
    return converter.Run(bytes, "\xEF\xBF\xBD", 1);
}

std::string Utf8ToCp1250(std::string_view utf8) {
    static Converter converter("CP1250", "UTF-8");
    return converter.Run(utf8, "?", 4);
}
