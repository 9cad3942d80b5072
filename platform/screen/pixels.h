#pragma once
// What the screen's drawing services share: pixel coordinates from real ones, the standard
// screen of each mode, and direct access to screen memory without time spent.
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/screen/changes.h"
#include "platform/screen/screen.h"

namespace pc {

// Nearest pixel, halves to even; far-off values are pulled in to +-2^28 so that integer
// arithmetic on them cannot overflow, and NaN lands off the screen.
inline long long pixelCoordinate(double value)
{
    constexpr double limit = 268435456.0; // 2^28
    if (!(value >= -limit))               // NaN too
        return static_cast<long long>(-limit);
    if (value > limit)
        return static_cast<long long>(limit);
    // Adding and taking away 1.5 * 2^52 rounds to the nearest integer, halves to even, as the
    // default rounding does, without a call into the maths library.
    constexpr double rounder = 6755399441055744.0;
    return static_cast<long long>((value + rounder) - rounder);
}

inline bool isOnScreen(const Screen& screen, long long x, long long y)
{
    return screen.mode != 0 && x >= 0 && y >= 0 && x < screen.widthPx && y < screen.heightPx;
}

inline std::uint8_t& pixelAt(Screen& screen, long long x, long long y)
{
    return screen.pixels[static_cast<std::size_t>(y * screen.widthPx + x)];
}

// Writes of screen memory that tell the picture's change count when they changed a value
// (see screen/changes.h). The point or span must lie on the screen.
inline void writePixel(Screen& screen, long long x, long long y, std::uint8_t colour)
{
    std::uint8_t& pixel = pixelAt(screen, x, y);
    if (pixel != colour) {
        pixel = colour;
        noteRowsChanged(static_cast<int>(y), static_cast<int>(y));
    }
}

inline void fillRowSpan(Screen& screen, long long x, long long y, long long count,
                        std::uint8_t colour)
{
    if (count <= 0)
        return;
    std::uint8_t* first = &pixelAt(screen, x, y);
    // The span already holds the colour when its first pixel does and every pixel equals the
    // one before it: one library compare, many pixels at a time.
    if (*first == colour && std::memcmp(first, first + 1, static_cast<std::size_t>(count - 1)) == 0)
        return;
    std::memset(first, colour, static_cast<std::size_t>(count));
    noteRowsChanged(static_cast<int>(y), static_cast<int>(y));
}

inline void writeCell(Screen& screen, std::size_t index, const TextCell& cell)
{
    TextCell& stored = screen.cells[index];
    if (stored == cell)
        return;
    stored = cell;
    const int topPx = static_cast<int>(index) / screen.textCols * screen.cellHeightPx;
    noteRowsChanged(topPx, topPx + screen.cellHeightPx - 1);
}

// The standard VGA colour table: 16 EGA colours, 16 greys, 9 blocks of 24 hues, 8 black.
std::array<std::uint32_t, 256> standardPalette();

// A freshly switched screen of mode 0, 12 or 13 (text mode 80x25), with no time spent.
Screen standardScreen(int mode);

} // namespace pc
