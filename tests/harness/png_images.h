#pragma once
// PNG images of every kind, made with libpng for the tests of the PNG reader: grey, RGB,
// with alpha, palettes, 1 to 16 bits a sample, interlaced.
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

struct PngLayout {
    int widthPx = 1;
    int heightPx = 1;
    int colourType = 2; // as in IHDR: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    // The samples of each row packed as the file holds them (16-bit samples big-endian).
    std::vector<std::uint8_t> rows;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB; palette images
};

std::string pngOf(const PngLayout& layout);

} // namespace harness
