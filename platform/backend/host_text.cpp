#include "platform/backend/host_text.h"

#include "platform/fonts.h"
#include "platform/keyboard.h"
#include "platform/utf8.h"

namespace pc {

std::vector<std::string> keysForText(const std::string& utf8)
{
    std::vector<std::string> keys;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Utf8Character c = decodeUtf8(std::string_view(utf8).substr(at));
        at += c.lengthBytes;
        const char32_t code = c.status == Utf8Status::wellFormed ? c.code : 0;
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
