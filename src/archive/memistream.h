// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

#include <istream>
#include <streambuf>
#include <vector>

class RESDATFILE;

/// An input text stream over one archive entry (or one file) read wholly into
/// memory. An absent entry, a file that cannot be opened, or an entry whose
/// data is not usable gives a stream of exactly one zero byte.
class memistream {
public:
    /// Reads entry `name` of `archive`, or with `fromFile` the file at path `name`.
    explicit memistream(RESDATFILE& archive, const AnsiString& name, bool fromFile = false);
    memistream(const memistream&) = delete;
    memistream& operator=(const memistream&) = delete;

private:
    /// Serves `data` to the stream without copying it.
    class Buffer : public std::streambuf {
    public:
        void Span(char* begin, std::size_t size) { setg(begin, begin, begin + size); }

    protected:
        pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                         std::ios_base::openmode which) override;
        pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
    };

    std::vector<char> data;
    Buffer buffer;

public:
    /// Number of bytes the stream spans.
    int size = 0;
    /// Reads the bytes from the first to the size-th.
    std::istream stream;
};
