#pragma once
// A frame as an 8-bit RGB PNG. Two encoders: libpng where the build has it, and a small
// uncompressed one (stored deflate blocks) where it has not, as in WebAssembly builds.
#include <cstdio>

#include "platform/backend/render.h"

namespace pc {

// Writes the whole PNG to an open file; false when it could not be written.
bool encodePng(std::FILE* file, const Frame& frame);

} // namespace pc
