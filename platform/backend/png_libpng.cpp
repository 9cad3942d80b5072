/*
 * Packs a frame into one buffer of RGB bytes and has libpng write it row by row. The caller of the
 * setjmp function owns that buffer, so it is freed normally whether encoding succeeds or fails.
 */
#include <png.h>

#include <vector>

#include "platform/backend/png.h"

namespace pc {
namespace {

std::vector<png_byte> rgbRows(const Frame& frame)
{
    std::vector<png_byte> bytes;
    bytes.reserve(frame.rgb.size() * 3);
    for (std::uint32_t pixel : frame.rgb) {
        // A pixel holds red in bits 16 to 23, then green, then blue; the casts drop the higher
        // bits. 0x112233 gives 11, 22, 33.
        bytes.push_back(static_cast<png_byte>(pixel >> 16));
        bytes.push_back(static_cast<png_byte>(pixel >> 8));
        bytes.push_back(static_cast<png_byte>(pixel));
    }
    return bytes;
}

// libpng reports errors by longjmp; nothing with a destructor may live in this frame.
bool encodeRows(std::FILE* file, const Frame& frame, std::vector<png_byte>& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Also covers a failed write struct, as info is then null; destroying a null png does nothing.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must come before the first call that can fail: an error in any libpng call below resumes
    // here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.widthPx),
                 static_cast<png_uint_32>(frame.heightPx), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.heightPx; ++y)
        png_write_row(png, bytes.data() + static_cast<std::size_t>(y) * frame.widthPx * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool encodePng(std::FILE* file, const Frame& frame)
{
    std::vector<png_byte> bytes = rgbRows(frame);
    return encodeRows(file, frame, bytes);
}

} // namespace pc
