#pragma once
// What the screen's drawing services share: pixel coordinates from real ones, the standard
// screen of each mode, and direct access to screen memory without time spent.
#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace pc {

// Nearest pixel, halves to even; far-off values are pulled in to +-2^28 so that integer
// arithmetic on them cannot overflow, and NaN lands off the screen.
long long pixelCoordinate(double value);

bool isOnScreen(const Screen& screen, long long x, long long y);
inline std::uint8_t& pixelAt(Screen& screen, long long x, long long y)
{
    return screen.pixels[static_cast<std::size_t>(y * screen.widthPx + x)];
}

// The standard VGA colour table: 16 EGA colours, 16 greys, 9 blocks of 24 hues, 8 black.
std::array<std::uint32_t, 256> standardPalette();

// A freshly switched screen of mode 0, 12 or 13 (text mode 80x25), with no time spent.
Screen standardScreen(int mode);

} // namespace pc
