#pragma once
// UTF-8, the host's text encoding, in one place: every reader of host text (script lines,
// typed and pasted text, command output, font tables) decodes by the same rule, and every
// writer encodes the same way.
#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

constexpr char32_t replacementCharacter = U'\uFFFD';

enum class Utf8Status {
    wellFormed,
    malformed, // U+FFFD stands for the bytes taken
    cutShort,  // the text ends inside a sequence that could still be well formed
};

struct Utf8Character {
    char32_t code = replacementCharacter; // U+FFFD unless well formed
    std::size_t lengthBytes = 1;          // bytes taken, at least one
    Utf8Status status = Utf8Status::malformed;
};

// The character that starts `text` (not empty). A malformed sequence (a byte that starts
// none, a missing continuation byte, an overlong form, a surrogate, a code past U+10FFFF) is
// one U+FFFD taking the longest beginning that could still have been well formed, at least
// one byte; the next character starts at the byte that broke it. A whole text takes
// `cutShort` as malformed; a stream waits for more bytes.
Utf8Character decodeUtf8(std::string_view text);

// `code` (up to U+10FFFF, no surrogate) appended as UTF-8.
void appendUtf8(std::string& out, char32_t code);

} // namespace pc
