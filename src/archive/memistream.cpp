// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/memistream.h"

#include "archive/RegularFile.h"
#include "archive/ResDatFile.h"

#include <cstdio>

// Loads an archive entry or a whole file into a char vector, then points a read-only stream buffer
// at it, so the stream reads straight from that memory. Any failed load falls through to a single
// zero byte, so the buffer has valid storage behind it. Seeking is implemented here because the
// base std::streambuf refuses every seek.
memistream::memistream(RESDATFILE& archive, const AnsiString& name, bool fromFile)
    : stream(&buffer) {
    bool loaded = false;
    if (!fromFile) {
        std::vector<unsigned char> bytes;
        if (archive.ReadEntry(archive.FindEntry(name), bytes)) {
            data.assign(bytes.begin(), bytes.end());
            size = static_cast<int>(data.size());
            loaded = true;
        }
    } else if (std::FILE* file = RegularFile::OpenForReading(name.ToUtf8())) {
        long length = -1;
        if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
        // The upper bound keeps the length within the int member size.
        if (length >= 0 && length <= 0x7fffffff && std::fseek(file, 0, SEEK_SET) == 0) {
            // One byte more than the file, holding 0, as a text reader may expect.
            data.assign(static_cast<std::size_t>(length) + 1, 0);
            if (std::fread(data.data(), 1, static_cast<std::size_t>(length), file) ==
                static_cast<std::size_t>(length)) {
                size = static_cast<int>(length);
                loaded = true;
            }
        }
        std::fclose(file);
    }
    if (!loaded) {
        data.assign(1, 0);
        size = 1;
    }
    // Must follow the last change to data, since assigning may move the storage these pointers
    // refer to. The extra zero after a file's bytes stays outside the span.
    buffer.Span(data.data(), static_cast<std::size_t>(size));
}

memistream::Buffer::pos_type memistream::Buffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                         std::ios_base::openmode which) {
    if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios_base::cur)
        base = gptr() - eback();
    else if (dir == std::ios_base::end)
        base = egptr() - eback();
    const off_type target = base + off;
    // The end itself is a valid target: with 10 bytes, 0 from end gives 10, -3 gives 7, and 1
    // fails.
    if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

memistream::Buffer::pos_type memistream::Buffer::seekpos(pos_type pos,
                                                         std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}
