// The PNG reader over libpng (native builds; png_stored.cpp reads none). libpng reports
// errors by longjmp: the function that calls it with a jump buffer set keeps nothing with a
// destructor in its own frame, and its callbacks neither; what it fills lives in its callers.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/backend/frames/png.h"
#include "platform/backend/frames/png_libpng_errors.h"

namespace pc {
namespace {

struct ReadSource {
    std::string_view bytes;
    std::size_t at = 0;
};

void readFromSource(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (source->bytes.size() - source->at < length)
        png_error(png, "the file ends early");
    std::memcpy(out, source->bytes.data() + source->at, length);
    source->at += length;
}

// After these every row holds one byte a pixel (palette images) or three (all others).
void askForIndicesOrRgb(png_structp png, png_infop info)
{
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_packing(png);
        return;
    }
    if (bitDepth == 16)
        png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
        if (bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if ((colourType & PNG_COLOR_MASK_ALPHA) != 0)
        png_set_strip_alpha(png);
    png_set_interlace_handling(png);
}

void keepPalette(png_structp png, png_infop info, DecodedPng& image)
{
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) == 0)
        return;
    for (int i = 0; i < count; ++i)
        image.palette.push_back(static_cast<std::uint32_t>(colours[i].red) << 16 |
                                static_cast<std::uint32_t>(colours[i].green) << 8 |
                                colours[i].blue);
}

// Fills `rows` with the image's rows as askForIndicesOrRgb leaves them.
bool readImage(png_structp png, png_infop info, ReadSource& source, std::int64_t maxPixels,
               DecodedPng& image, std::vector<png_byte>& rows, std::vector<png_bytep>& starts)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, readFromSource);
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX); // the caller bounds the size
    // Room for what a compressed text or colour profile unpacks to, bounded.
    png_set_chunk_malloc_max(png, std::max<png_alloc_size_t>(source.bytes.size(), 1 << 20));
    png_read_info(png, info);
    image.widthPx = static_cast<int>(png_get_image_width(png, info));
    image.heightPx = static_cast<int>(png_get_image_height(png, info));
    if (static_cast<std::int64_t>(image.widthPx) * image.heightPx > maxPixels) {
        image.refusal = PngRefusal::tooLarge;
        return true;
    }
    const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    askForIndicesOrRgb(png, info);
    png_read_update_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(image.widthPx) * (indexed ? 1 : 3);
    if (png_get_rowbytes(png, info) != rowBytes)
        png_error(png, "an unexpected row layout");
    rows.resize(rowBytes * image.heightPx);
    starts.resize(image.heightPx);
    for (int y = 0; y < image.heightPx; ++y)
        starts[y] = rows.data() + y * rowBytes;
    png_read_image(png, starts.data());
    png_read_end(png, nullptr);
    keepPalette(png, info, image);
    return true;
}

std::uint32_t bigEndianAt(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// True when every chunk up to IEND (or the end of the bytes) lies within the bytes. libpng
// takes the memory a chunk's length asks for before it reads the chunk, so a length that the
// file cannot hold is refused first.
bool chunksFitBytes(std::string_view bytes, std::size_t at)
{
    constexpr std::size_t lengthTypeBytes = 8, crcBytes = 4;
    while (bytes.size() - at >= lengthTypeBytes) {
        const std::size_t length = bigEndianAt(bytes, at);
        if (bytes.size() - at - lengthTypeBytes < length + crcBytes)
            return false;
        if (bytes.substr(at + 4, 4) == "IEND")
            return true;
        at += lengthTypeBytes + length + crcBytes;
    }
    return true;
}

DecodedPng refusedPng(PngRefusal refusal, std::string reason)
{
    DecodedPng image;
    image.refusal = refusal;
    image.reason = std::move(reason);
    return image;
}

void takePixels(const std::vector<png_byte>& rows, DecodedPng& image)
{
    if (!image.palette.empty()) {
        // libpng lets such an index through as a warning; it names no colour.
        for (png_byte index : rows)
            if (index >= image.palette.size()) {
                image = refusedPng(PngRefusal::damaged, "a palette index past the palette");
                return;
            }
        image.indices.assign(rows.begin(), rows.end());
        return;
    }
    image.rgb.reserve(rows.size() / 3);
    for (std::size_t at = 0; at + 2 < rows.size(); at += 3)
        image.rgb.push_back(static_cast<std::uint32_t>(rows[at]) << 16 |
                            static_cast<std::uint32_t>(rows[at + 1]) << 8 | rows[at + 2]);
}

} // namespace

DecodedPng decodePng(std::string_view bytes, std::int64_t maxPixels)
{
    constexpr std::size_t signatureBytes = 8;
    const auto* start = reinterpret_cast<png_const_bytep>(bytes.data());
    const std::size_t compared = std::min(bytes.size(), signatureBytes);
    if (bytes.empty() || png_sig_cmp(start, 0, compared) != 0)
        return refusedPng(PngRefusal::notPng, {});
    if (bytes.size() < signatureBytes || !chunksFitBytes(bytes, signatureBytes))
        return refusedPng(PngRefusal::damaged, "the file ends early");
    PngErrorText error{};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, keepPngError, ignorePngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return refusedPng(PngRefusal::damaged, "out of memory");
    }
    ReadSource source{bytes};
    DecodedPng image;
    std::vector<png_byte> rows;
    std::vector<png_bytep> starts;
    const bool read = readImage(png, info, source, maxPixels, image, rows, starts);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read)
        return refusedPng(PngRefusal::damaged, error.data());
    if (image.refusal == PngRefusal::none)
        takePixels(rows, image);
    return image;
}

} // namespace pc
