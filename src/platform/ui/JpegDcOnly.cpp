// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/JpegDcOnly.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <jerror.h>
#include <limits>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;

bool IsRestart(unsigned char code) {
    return code >= 0xD0 && code <= 0xD7;
}

/// Frame types: the progressive ones (Huffman or arithmetic), and the others.
bool IsProgressiveFrame(unsigned char code) {
    return code == 0xC2 || code == 0xCA;
}
bool IsOtherFrame(unsigned char code) {
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC &&
           !IsProgressiveFrame(code);
}

/// Tells the caller's `passed` that the bytes before an offset are read, a
/// window at a time: a mapped file's pages can go as the scan passes them.
class Progress {
public:
    explicit Progress(const std::function<void(std::size_t)>& passed)
        : passed_(passed), next_(passed ? kWindow : std::numeric_limits<std::size_t>::max()) {}
    /// Where At is next due, past `p`.
    std::size_t Due(std::size_t p) const { return std::max(next_, p + 1); }
    void At(std::size_t p) {
        if (p < next_) return;
        passed_(p);
        next_ = p + kWindow;
    }

private:
    static constexpr std::size_t kWindow = 256 * 1024;
    const std::function<void(std::size_t)>& passed_;
    std::size_t next_;
};

/// Where the entropy-coded data that starts at `p` ends: at the next marker
/// that is neither a stuffed zero nor a restart; `size` when none comes.
std::size_t EndOfCodedData(const unsigned char* data, std::size_t size, std::size_t p,
                           Progress& progress) {
    while (p < size) {
        progress.At(p);
        const std::size_t window = std::min(size, progress.Due(p)) - p;
        const void* found = std::memchr(data + p, kMarker, window);
        if (found == nullptr) {
            p += window;
            continue;
        }
        p = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - data);
        if (p + 1 >= size) return size;
        const unsigned char next = data[p + 1];
        if (next == 0x00 || IsRestart(next)) {
            p += 2;
        } else if (next == kMarker) {
            ++p; // a fill byte before the marker
        } else {
            return p;
        }
    }
    return size;
}

/// One virtual coefficient array holding only DC values, and the window of
/// block rows libjpeg reads and writes. libjpeg reserves room for several
/// times the rows it asks for at once (for block smoothing, which is off):
/// the window holds only as many rows as it is asked for.
struct DcArray {
    JDIMENSION blocksPerRow;
    JDIMENSION rows;
    JDIMENSION maxAccess;
    JCOEF* dc;
    JBLOCKARRAY window;
    JDIMENSION windowRows;
    JDIMENSION first;
    JDIMENSION loaded;
    bool dirty;
    std::uintptr_t givenBackTo; ///< dc's pages below this address are given back
    DcArray* next;
};

/// The memory manager's methods replaced, and the arrays handed out.
struct DcStore {
    void (*realize)(j_common_ptr);
    DcArray* arrays;
};

DcStore& StoreOf(j_common_ptr cinfo) {
    return *static_cast<DcStore*>(cinfo->client_data);
}

// Every array is zeroed when realized, whether or not libjpeg asks for it.
jvirt_barray_ptr RequestArray(j_common_ptr cinfo, int pool, boolean /*preZero*/,
                              JDIMENSION blocksPerRow, JDIMENSION rows, JDIMENSION maxAccess) {
    auto* array = static_cast<DcArray*>((*cinfo->mem->alloc_small)(cinfo, pool, sizeof(DcArray)));
    *array = DcArray{blocksPerRow,         rows, maxAccess, nullptr, nullptr, 0, 0, 0, false, 0,
                     StoreOf(cinfo).arrays};
    StoreOf(cinfo).arrays = array;
    return reinterpret_cast<jvirt_barray_ptr>(array);
}

void RealizeArrays(j_common_ptr cinfo) {
    DcStore& store = StoreOf(cinfo);
    (*store.realize)(cinfo);
    for (DcArray* a = store.arrays; a != nullptr; a = a->next) {
        if (a->dc != nullptr) continue;
        const std::size_t count = static_cast<std::size_t>(a->blocksPerRow) * a->rows;
        a->dc = static_cast<JCOEF*>((*cinfo->mem->alloc_large)(
            cinfo, JPOOL_IMAGE, std::max<std::size_t>(count, 1) * sizeof(JCOEF)));
        // Unwritten blocks read as zero whether or not libjpeg asked for it:
        // what a damaged stream leaves out must not show as leftover memory.
        std::memset(a->dc, 0, count * sizeof(JCOEF));
    }
}

/// A window of `rows` block rows for `a`, zeroed: only DC scans are read, so
/// the other coefficients stay zero throughout.
void MakeWindow(j_common_ptr cinfo, DcArray& a, JDIMENSION rows) {
    a.window = (*cinfo->mem->alloc_barray)(cinfo, JPOOL_IMAGE, a.blocksPerRow, rows);
    a.windowRows = rows;
    for (JDIMENSION r = 0; r < rows; ++r)
        std::memset(a.window[r], 0, static_cast<std::size_t>(a.blocksPerRow) * sizeof(JBLOCK));
}

void FlushWindow(DcArray& a) {
    if (!a.dirty) return;
    for (JDIMENSION r = 0; r < a.loaded; ++r) {
        JCOEF* dc = a.dc + static_cast<std::size_t>(a.first + r) * a.blocksPerRow;
        for (JDIMENSION b = 0; b < a.blocksPerRow; ++b)
            dc[b] = a.window[r][b][0];
    }
    a.dirty = false;
}

/// Once the whole stream is read, libjpeg reads each array once from top to
/// bottom to make the pixels: the DC values above row `start` are not read
/// again, and their whole pages go back to the system as the pixels grow.
void GiveBackAbove(j_common_ptr cinfo, DcArray& a, JDIMENSION start) {
    const auto decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (!cinfo->is_decompressor || decompress->buffered_image || !jpeg_input_complete(decompress))
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto firstWhole = (reinterpret_cast<std::uintptr_t>(a.dc) + page - 1) / page * page;
    const auto from = std::max(firstWhole, a.givenBackTo);
    const auto to =
        reinterpret_cast<std::uintptr_t>(a.dc + static_cast<std::size_t>(start) * a.blocksPerRow) /
        page * page;
    // In steps of several pages: each call interrupts every thread of the process.
    constexpr std::uintptr_t kStep = 64 * 1024;
    if (to <= from || to - from < kStep) return;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    a.givenBackTo = to;
}

JBLOCKARRAY AccessArray(j_common_ptr cinfo, jvirt_barray_ptr ptr, JDIMENSION start,
                        JDIMENSION count, boolean writable) {
    DcArray& a = *reinterpret_cast<DcArray*>(ptr);
    if (a.dc == nullptr || count > a.maxAccess || start > a.rows || count > a.rows - start)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    if (start < a.first || start + count > a.first + a.loaded) {
        FlushWindow(a);
        // A larger request than any before takes a new window (the old one
        // stays in the pool until the image ends).
        if (a.window == nullptr || count > a.windowRows)
            MakeWindow(cinfo, a, std::max<JDIMENSION>(count, 1));
        a.first = start;
        a.loaded = std::min(a.windowRows, a.rows - start);
        for (JDIMENSION r = 0; r < a.loaded; ++r) {
            const JCOEF* dc = a.dc + static_cast<std::size_t>(start + r) * a.blocksPerRow;
            for (JDIMENSION b = 0; b < a.blocksPerRow; ++b)
                a.window[r][b][0] = dc[b];
        }
        if (!writable) GiveBackAbove(cinfo, a, start);
    }
    if (writable) a.dirty = true;
    return a.window + (start - a.first);
}

} // namespace

std::vector<unsigned char> JpegDcOnly::DcScans(const unsigned char* data, std::size_t size,
                                               const std::function<void(std::size_t)>& passed) {
    if (data == nullptr || size < 4 || data[0] != kMarker || data[1] != kStartOfImage) return {};
    std::vector<unsigned char> out(data, data + 2);
    Progress progress(passed);
    bool progressive = false;
    std::size_t p = 2;
    // Anything out of the ordinary (garbage between segments, a cut stream, a
    // frame that is not progressive) is left to libjpeg's own decode and messages.
    while (p < size && data[p] == kMarker) {
        while (p < size && data[p] == kMarker)
            ++p;
        if (p >= size) return {};
        const unsigned char code = data[p++];
        const std::size_t marker = p - 2;
        if (code == kEndOfImage) {
            if (!progressive) return {};
            out.push_back(kMarker);
            out.push_back(kEndOfImage);
            return out;
        }
        if (IsRestart(code) || code == 0x01) {
            out.insert(out.end(), data + marker, data + p);
            continue;
        }
        if (p + 2 > size) return {};
        const std::size_t length = (std::size_t{data[p]} << 8) | data[p + 1];
        if (length < 2 || length > size - p) return {};
        if (IsOtherFrame(code)) return {};
        if (IsProgressiveFrame(code)) progressive = true;
        if (code != kStartOfScan) {
            out.insert(out.end(), data + marker, data + p + length);
            p += length;
            continue;
        }
        // Length, component count, two bytes a component, then the spectral start.
        if (!progressive || length < 3) return {};
        const std::size_t components = data[p + 2];
        if (length < 6 + 2 * components) return {};
        const bool dcScan = data[p + 3 + 2 * components] == 0;
        const std::size_t end = EndOfCodedData(data, size, p + length, progress);
        if (end >= size) return {};
        if (dcScan) out.insert(out.end(), data + marker, data + end);
        p = end;
    }
    return {};
}

void JpegDcOnly::StoreDcOnly(j_decompress_ptr cinfo) {
    auto common = reinterpret_cast<j_common_ptr>(cinfo);
    auto* store =
        static_cast<DcStore*>((*cinfo->mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(DcStore)));
    *store = DcStore{cinfo->mem->realize_virt_arrays, nullptr};
    cinfo->client_data = store;
    cinfo->mem->request_virt_barray = RequestArray;
    cinfo->mem->realize_virt_arrays = RealizeArrays;
    cinfo->mem->access_virt_barray = AccessArray;
    cinfo->do_block_smoothing = FALSE;
}
