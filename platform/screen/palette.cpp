// The standard colour table that a mode switch restores.
#include <array>
#include <cstdint>

#include "platform/screen/pixels.h"

namespace pc {

namespace {

constexpr std::uint32_t rgb6(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red | green << 8 | blue << 16);
}

constexpr std::array<std::uint32_t, 16> egaColours = {
    rgb6(0, 0, 0),    rgb6(0, 0, 42),   rgb6(0, 42, 0),   rgb6(0, 42, 42),
    rgb6(42, 0, 0),   rgb6(42, 0, 42),  rgb6(42, 21, 0),  rgb6(42, 42, 42),
    rgb6(21, 21, 21), rgb6(21, 21, 63), rgb6(21, 63, 21), rgb6(21, 63, 63),
    rgb6(63, 21, 21), rgb6(63, 21, 63), rgb6(63, 63, 21), rgb6(63, 63, 63),
};

constexpr std::array<int, 16> greyLevels = {0,  5,  8,  11, 14, 17, 20, 24,
                                            28, 32, 36, 40, 45, 50, 56, 63};

// Each hue block runs round the colour circle from blue through magenta, red, yellow, green
// and cyan, with five levels from the block's low to its high value.
using Levels = std::array<int, 5>;
constexpr std::array<Levels, 9> hueBlockLevels = {{
    // bright, at high, middle and low saturation
    {0, 16, 31, 47, 63},
    {31, 39, 47, 55, 63},
    {45, 49, 54, 58, 63},
    // medium
    {0, 7, 14, 21, 28},
    {14, 17, 21, 24, 28},
    {20, 22, 24, 26, 28},
    // dark
    {0, 4, 8, 12, 16},
    {8, 10, 12, 14, 16},
    {11, 12, 13, 15, 16},
}};

std::uint32_t hueColour(const Levels& v, int step)
{
    const int low = v[0], high = v[4];
    if (step <= 4)
        return rgb6(v[step], low, high); // red rises
    if (step <= 8)
        return rgb6(high, low, v[8 - step]); // blue falls
    if (step <= 12)
        return rgb6(high, v[step - 8], low); // green rises
    if (step <= 16)
        return rgb6(v[16 - step], high, low); // red falls
    if (step <= 20)
        return rgb6(low, high, v[step - 16]); // blue rises
    return rgb6(low, v[24 - step], high);     // green falls
}

} // namespace

std::array<std::uint32_t, 256> standardPalette()
{
    std::array<std::uint32_t, 256> palette{};
    for (int i = 0; i < 16; ++i) {
        palette[static_cast<std::size_t>(i)] = egaColours[static_cast<std::size_t>(i)];
        const int grey = greyLevels[static_cast<std::size_t>(i)];
        palette[static_cast<std::size_t>(16 + i)] = rgb6(grey, grey, grey);
    }
    for (int block = 0; block < 9; ++block) {
        for (int step = 0; step < 24; ++step)
            palette[static_cast<std::size_t>(32 + 24 * block + step)] =
                hueColour(hueBlockLevels[static_cast<std::size_t>(block)], step);
    }
    return palette; // 248-255 stay black
}

} // namespace pc
