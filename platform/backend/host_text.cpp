/*
 * Turns UTF-8 text into single-byte code page 437 keys: it decodes one character, maps it, then
 * steps over the bytes it took. A character without a key does not stop the loop; the rest is
 * still converted, and only the first such character is kept for the message. Alt keys take a
 * separate path, through the keyboard's scan codes.
 */
#include "platform/backend/host_text.h"

#include <cstdio>
#include <string_view>

#include "platform/base/cp437.h"
#include "platform/base/utf8.h"
#include "platform/devices/keyboard.h"

namespace pc {
namespace {

// The key a well-formed character types, other than a line end; nullopt when it has none.
std::optional<char> keyOfCharacter(char32_t code)
{
    if (code == '\t')
        return '\t';
    if (code < 0x20 || code == 0x7F)
        return std::nullopt;
    // Zero counts as no key just like a negative result, so a NUL is never typed.
    const int byte = unicodeToCp437(code);
    if (byte <= 0)
        return std::nullopt;
    return static_cast<char>(byte);
}

std::string refusedName(const Utf8Character& c, std::string_view bytes)
{
    if (c.status != Utf8Status::wellFormed)
        return "malformed UTF-8";
    // Controls would not show in a message, so they are named by number: code 7 gives "U+0007",
    // which fits the 8 bytes with its end.
    if (c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0)) {
        char name[8];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c.code));
        return name;
    }
    return std::string(bytes.substr(0, c.lengthBytes));
}

} // namespace

TextKeys keysForText(const std::string& utf8)
{
    TextKeys result;
    std::string_view rest(utf8);
    while (!rest.empty()) {
        const Utf8Character c = decodeUtf8(rest);
        const bool wellFormed = c.status == Utf8Status::wellFormed;
        const std::optional<char> key = wellFormed ? keyOfCharacter(c.code) : std::nullopt;
        if (wellFormed && (c.code == '\r' || c.code == '\n')) {
            result.keys.emplace_back(1, '\r');
            if (c.code == '\r' && rest.size() > 1 && rest[1] == '\n')
                rest.remove_prefix(1); // CR LF is one line end
        } else if (key) {
            result.keys.emplace_back(1, *key);
        } else if (result.refused.empty()) {
            result.refused = refusedName(c, rest);
        }
        // The loop ends only because each pass takes at least one byte, so lengthBytes must not be
        // 0 for malformed input either.
        rest.remove_prefix(c.lengthBytes);
    }
    return result;
}

std::optional<std::string> altKeyFor(char asciiKey)
{
    const int scanCode = altScanCodeFor(asciiKey);
    if (scanCode < 0)
        return std::nullopt;
    return extendedKey(scanCode);
}

} // namespace pc
