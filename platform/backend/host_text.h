#pragma once
// Host text as the PC's keys: typed text and the pasted clipboard, in code page 437.
#include <optional>
#include <string>
#include <vector>

namespace pc {

// Each character of UTF-8 text as one key. Line ends (CR, LF or CR LF) become Enter and a tab
// Tab; other control characters, malformed bytes and characters that code page 437 lacks are
// dropped.
std::vector<std::string> keysForText(const std::string& utf8);

// Alt with a letter or digit: NUL and the key's scan code, as the PC's keyboard gives it.
std::optional<std::string> altKeyFor(char asciiKey);

} // namespace pc
