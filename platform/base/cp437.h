#pragma once
// Code page 437, the PC's character set, and Unicode.
#include <cstdint>

namespace pc {

// Unicode code point of a code page 437 byte, and back (0 when not representable).
char32_t cp437ToUnicode(std::uint8_t code);
int unicodeToCp437(char32_t codePoint); // -1 when not in code page 437

} // namespace pc
