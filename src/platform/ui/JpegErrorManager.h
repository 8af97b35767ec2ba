// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

/// libjpeg's error handling for a decoder that must never exit: every error,
/// and coded data that runs out (libjpeg would pad it with grey), jumps back to
/// `jump` with `message` set; other warnings are silent. The decoder calls
/// setjmp(jump) itself, after Install and before any other libjpeg call.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];

    void Install(jpeg_decompress_struct& cinfo);
};
