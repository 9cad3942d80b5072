#include "platform/backend/host_text.h"

#include <cstring>

#include "platform/fonts.h"
#include "platform/keyboard.h"

namespace pc {

// Decodes one UTF-8 sequence at `at`; returns U+FFFD (never in code page 437) for a bad one.
static char32_t decodeUtf8(const std::string& text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

std::vector<std::string> keysForText(const std::string& utf8)
{
    std::vector<std::string> keys;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const char32_t code = decodeUtf8(utf8, at);
        if (code == '\r' || code == '\n') {
            // CR LF is one line end.
            if (code == '\r' && at < utf8.size() && utf8[at] == '\n')
                ++at;
            keys.emplace_back(1, '\r');
        } else if (code == '\t') {
            keys.emplace_back(1, '\t');
        } else if (code >= 0x20 && code != 0x7F) {
            const int cp437 = unicodeToCp437(code);
            if (cp437 > 0)
                keys.emplace_back(1, static_cast<char>(cp437));
        }
    }
    return keys;
}

std::optional<std::string> altKeyFor(char asciiKey)
{
    const int scanCode = altScanCodeFor(asciiKey);
    if (scanCode < 0)
        return std::nullopt;
    return std::string{'\0', static_cast<char>(scanCode)};
}

} // namespace pc
