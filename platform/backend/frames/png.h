#pragma once
// PNG images: a frame as an 8-bit RGB PNG, palette indices as an indexed PNG, and a PNG read
// back. Two builds: libpng where the build has it; where it has not, as in WebAssembly
// builds, a small encoder of uncompressed PNGs (stored deflate blocks) and no reader.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/frames/render.h"

namespace pc {

// Writes the whole PNG to an open file; false when it could not be written.
bool encodePng(std::FILE* file, const Frame& frame);

// Palette indices row after row, and the palette they index (0x00RRGGBB, 1 to 256 entries).
struct IndexedImage {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> palette;
};

// The bytes of an indexed PNG of 8 bits a pixel with the image's palette; empty when the
// image has no pixels or no palette.
std::string encodeIndexedPng(const IndexedImage& image);

enum class PngRefusal {
    none,
    notPng,      // the bytes do not begin with the PNG signature
    damaged,     // a PNG that ends early or breaks its format (`reason` says how)
    tooLarge,    // more pixels than asked for: only the size has been read
    unsupported, // this build reads no PNG images
};

// A PNG as read. A palette image gives its indices (as many bits as it had, one byte each)
// and its palette as the file holds it; any other gives one 0x00RRGGBB a pixel, grey spread
// to RGB, 16-bit samples scaled to 8 and alpha left out. No gamma is applied.
struct DecodedPng {
    PngRefusal refusal = PngRefusal::none;
    std::string reason;
    int widthPx = 0; // also when tooLarge
    int heightPx = 0;
    std::vector<std::uint32_t> palette; // empty unless a palette image
    std::vector<std::uint8_t> indices;  // palette images
    std::vector<std::uint32_t> rgb;     // other images
};

// Reads a whole PNG from its bytes; an image of more than maxPixels pixels is refused once
// its size is known, before its pixels are read.
DecodedPng decodePng(std::string_view bytes, std::int64_t maxPixels);

} // namespace pc
