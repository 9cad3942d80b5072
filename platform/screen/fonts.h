#pragma once
// The PC's 8x8 and 8x16 fonts for all 256 codes of code page 437, generated at build time
// from the console fonts of Debian's console-setup-linux. 8 bytes (or 16) per code, top row
// first, bit 7 the leftmost pixel.
#include <array>
#include <cstdint>

namespace pc {

extern const std::array<std::uint8_t, 256 * 8> font8x8;
extern const std::array<std::uint8_t, 256 * 16> font8x16;

} // namespace pc
