#pragma once
// The big font: a 9x9 grid per character, captured from the screen into BASEFONT.DAT.
#include <array>
#include <cstdint>

namespace toolkit {

constexpr int bigFontRecordBytes = 81;
constexpr int bigFontBlockBytes = 128 * bigFontRecordBytes; // codes 1..128

// Cell (x, y) of code k at 81*(k-1) + 9*x + y.
extern std::array<std::uint8_t, bigFontBlockBytes> bigFontBlock;

void loadBigFont();
void captureBigFont();

} // namespace toolkit
