// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The stamp of the build this copy of the layer comes from (the cache variable
/// TIVORN_BUILD_STAMP). A host and a module share controls only when their
/// copies carry the same stamp: only then are the class layouts the same.
const char* BuildStamp();
