// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/JpegErrorManager.h"

#include <jerror.h>

namespace {

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
    // At the end of the data libjpeg supplies the end marker itself (JWRN_JPEG_EOF): a
    // picture that lacks only that marker is whole. When the coded data itself runs out
    // it pads the rest with grey (JWRN_HIT_MARKER): for us that is a broken picture.
    if (level < 0 && cinfo->err->msg_code == JWRN_HIT_MARKER) ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr) {}

} // namespace

void JpegErrorManager::Install(jpeg_decompress_struct& cinfo) {
    cinfo.err = jpeg_std_error(&base);
    base.error_exit = ErrorExit;
    base.emit_message = EmitMessage;
    base.output_message = OutputMessage;
    message[0] = '\0';
}
