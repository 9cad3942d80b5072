// The PNG encoders over libpng. libpng reports errors by longjmp: the functions that call it
// with a jump buffer set keep nothing with a destructor in their own frame, and their
// callbacks neither; what they fill lives in their callers.
#include <png.h>

#include <array>
#include <vector>

#include "platform/backend/frames/png.h"
#include "platform/backend/frames/png_libpng_errors.h"

namespace pc {
namespace {

std::vector<png_byte> rgbRows(const Frame& frame)
{
    std::vector<png_byte> bytes;
    // Three bytes a pixel, red first, with no padding between rows, as encodeRows expects when it
    // steps by widthPx * 3. A pixel 0x00FF8040 becomes FF 80 40.
    bytes.reserve(frame.rgb.size() * 3);
    for (std::uint32_t pixel : frame.rgb) {
        bytes.push_back(static_cast<png_byte>(pixel >> 16));
        bytes.push_back(static_cast<png_byte>(pixel >> 8));
        bytes.push_back(static_cast<png_byte>(pixel));
    }
    return bytes;
}

bool encodeRows(std::FILE* file, const Frame& frame, std::vector<png_byte>& bytes)
{
    // With no error function given, libpng prints its message and jumps to the buffer set below;
    // the caller learns only that it failed.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers both failures, since `info` is null as well when `png` is. png_destroy_write_struct
    // accepts a pointer to a null png.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a libpng call below comes back here with a value other than 0. `png` and `info`
    // got their values before setjmp and keep them until the final destroy, so they can still be
    // used after the jump.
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

void appendToString(png_structp png, png_bytep data, png_size_t length)
{
    // The io pointer is the string that writeIndexed hands to png_set_write_fn; libpng calls this
    // repeatedly, with a piece of the file each time.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// Without a flush function libpng would use its own, which takes the io pointer for a FILE, while
// here it is a string.
void flushNothing(png_structp) {}

bool writeIndexed(png_structp png, png_infop info, const IndexedImage& image,
                  const std::vector<png_color>& colours, std::string& out)
{
    // Returns without freeing anything: the caller owns `png` and `info` and destroys them whether
    // this succeeds or not. `out` may by then hold the beginning of a PNG.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, appendToString, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.widthPx),
                 static_cast<png_uint_32>(image.heightPx), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_write_info(png, info);
    for (int y = 0; y < image.heightPx; ++y)
        png_write_row(png, image.indices.data() + static_cast<std::size_t>(y) * image.widthPx);
    png_write_end(png, nullptr);
    return true;
}

std::vector<png_color> pngColours(const std::vector<std::uint32_t>& palette)
{
    std::vector<png_color> colours;
    // The braces fill png_color in its own order of red, green, blue.
    for (std::uint32_t rgb : palette)
        colours.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb)});
    return colours;
}

} // namespace

bool encodePng(std::FILE* file, const Frame& frame)
{
    std::vector<png_byte> bytes = rgbRows(frame);
    return encodeRows(file, frame, bytes);
}

std::string encodeIndexedPng(const IndexedImage& image)
{
    // The number of indices must match exactly, because writeIndexed takes its row pointers from
    // the sizes alone. The cast comes before the product so that it is worked out in std::size_t,
    // not int.
    if (image.widthPx <= 0 || image.heightPx <= 0 || image.palette.empty() ||
        image.palette.size() > 256 ||
        image.indices.size() != static_cast<std::size_t>(image.widthPx) * image.heightPx)
        return {};
    // keepPngError writes through the pointer to this text, so it has to outlive the png struct;
    // the words themselves are not passed on.
    PngErrorText error{};
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, keepPngError, ignorePngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const std::vector<png_color> colours = pngColours(image.palette);
    std::string out;
    // The order of the test matters: a null `info`, which also stands for a null `png`, keeps
    // writeIndexed from being called.
    const bool written = info != nullptr && writeIndexed(png, info, image, colours, out);
    png_destroy_write_struct(&png, &info);
    // After a failure `out` can hold part of a file, so an empty string is returned in its place.
    return written ? out : std::string();
}

} // namespace pc
