// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

/// Decodes a JPEG image with libjpeg alone, to RGB rows in a buffer that is then
/// thrown away: the yardstick the module's picture loading is measured against.
void BareJpegDecode(const unsigned char* jpeg, std::size_t size);
