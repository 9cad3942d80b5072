// libpng reports errors by longjmp; the tests only make valid images, so an error is a fault
// of the test and aborts.
#include "tests/harness/png_images.h"

#include <png.h>

#include <cstdlib>

namespace harness {
namespace {

// The io pointer is the string handed to png_set_write_fn; libpng delivers the file in pieces,
// appended in order.
void appendToString(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// Passing null instead would select libpng's default flush, which takes the io pointer for a
// FILE*.
void flushNothing(png_structp) {}

void setPalette(png_structp png, png_infop info, const std::vector<png_color>& colours)
{
    if (!colours.empty())
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
}

void writeLayout(png_structp png, png_infop info, const PngLayout& layout,
                 const std::vector<png_color>& colours, std::vector<png_bytep>& starts,
                 std::string& out)
{
    // Must come before the calls that can fail, and in a function still running when they do,
    // since longjmp needs a live frame.
    if (setjmp(png_jmpbuf(png)))
        std::abort();
    png_set_write_fn(png, &out, appendToString, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.widthPx),
                 static_cast<png_uint_32>(layout.heightPx), layout.bitDepth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette has to be set before png_write_info, which writes the chunks that precede the
    // image data.
    setPalette(png, info, colours);
    png_write_info(png, info);
    // Takes all the rows at once because an interlaced image goes over them in several passes.
    png_write_image(png, starts.data());
    png_write_end(png, nullptr);
}

} // namespace

std::string pngOf(const PngLayout& layout)
{
    std::vector<png_color> colours;
    // Each cast keeps the low byte: 0x00102030 becomes 16, 32, 48.
    for (std::uint32_t rgb : layout.palette)
        colours.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb)});
    // heightPx must not be 0, and rows must hold equal rows: 12 bytes over 2 rows give 6 each, two
    // 8-bit RGB pixels.
    const std::size_t rowBytes = layout.rows.size() / static_cast<std::size_t>(layout.heightPx);
    // A copy, because libpng wants non-const row pointers; it must outlive starts, which points
    // into it.
    std::vector<std::uint8_t> rows = layout.rows;
    std::vector<png_bytep> starts;
    for (int y = 0; y < layout.heightPx; ++y)
        starts.push_back(rows.data() + static_cast<std::size_t>(y) * rowBytes);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string out;
    writeLayout(png, info, layout, colours, starts, out);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace harness
