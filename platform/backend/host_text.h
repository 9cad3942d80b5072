#pragma once
// Host text as the PC's keys: a script's typed text, live typing and the pasted clipboard, in
// code page 437.
#include <optional>
#include <string>
#include <vector>

namespace pc {

struct TextKeys {
    std::vector<std::string> keys; // one per character that can be typed, in order
    // The first character that cannot be typed, readable in a message: the character itself,
    // U+XXXX for a control, or "malformed UTF-8"; empty when every one can be typed.
    std::string refused;
};

// Each character of UTF-8 text as one key. Line ends (CR, LF or CR LF) become Enter and a tab
// Tab. Other control characters, malformed bytes and characters that code page 437 lacks
// cannot be typed: they give no key and the first of them is named in `refused`.
//
// One answer, two uses. A script states what is to be typed, so a script refuses the whole
// line and names the character: a run that silently typed less would give other screens than
// its author meant. A person typing or pasting sees what arrived, and a key the PC's keyboard
// lacks simply does not arrive: the window and the page type `keys` and drop the rest.
TextKeys keysForText(const std::string& utf8);

// Alt with a letter or digit: NUL and the key's scan code, as the PC's keyboard gives it.
std::optional<std::string> altKeyFor(char asciiKey);

} // namespace pc
