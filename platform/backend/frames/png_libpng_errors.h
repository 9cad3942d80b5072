#pragma once
// What the libpng writer and reader share: libpng reports an error by longjmp, and its words
// for what went wrong are kept for the caller, not printed.
#include <png.h>

#include <array>
#include <cstdio>

namespace pc {

using PngErrorText = std::array<char, 200>;

[[noreturn]] inline void keepPngError(png_structp png, png_const_charp message)
{
    auto* text = static_cast<PngErrorText*>(png_get_error_ptr(png));
    std::snprintf(text->data(), text->size(), "%s", message);
    png_longjmp(png, 1);
}

inline void ignorePngWarning(png_structp, png_const_charp) {}

} // namespace pc
