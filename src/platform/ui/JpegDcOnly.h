// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <jpeglib.h>
#include <vector>

/// An eighth-size decode of a progressive JPEG, in a fraction of libjpeg's memory.
///
/// At 1/8 libjpeg's inverse transform reads only each block's DC coefficient,
/// yet for a progressive stream it keeps every coefficient of the whole image
/// until the last scan: 72 MB for a 6000 x 4000 photograph, whatever the output
/// size. The stream is read with its AC scans left out, and libjpeg's
/// coefficient arrays are replaced by a store of DC values (2 bytes a block)
/// with a window of the few block rows it works on at a time.
///
/// Grey pictures come out exactly as libjpeg's own eighth; brightness of colour
/// ones within a level. Their colour is drawn from the chroma's DC terms alone,
/// where libjpeg uses the first AC terms too, so it differs by what colour
/// changes inside each 16 x 16 block (measured, largest on any channel / mean):
/// 4 / 0.5 levels on a gradient with noise of 4 levels a channel, 6 / 1.4 with
/// 16, 11 / 2.5 with 32 (noisy colour content), 19 / 4.9 with 64.
class JpegDcOnly {
public:
    /// The stream with only its DC scans, or empty when the stream is not a
    /// whole progressive one this reads (the caller then decodes it as usual).
    /// `passed`, when given, is told as the scan goes that the bytes before an
    /// offset are no longer needed.
    static std::vector<unsigned char> DcScans(const unsigned char* data, std::size_t size,
                                              const std::function<void(std::size_t)>& passed = {});

    /// Gives `cinfo` DC-only coefficient arrays: after jpeg_read_header of a DC
    /// scans stream decoded at 1/8, before jpeg_start_decompress; one image per
    /// decompressor. Takes the decompressor's client_data.
    static void StoreDcOnly(j_decompress_ptr cinfo);
};
