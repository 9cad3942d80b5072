// UTF-8 decoding and encoding. The decoder is strict: only the shortest form of a code point
// outside the surrogates and up to U+10FFFF is well formed, and the bounds of the second byte
// (after E0, ED, F0 and F4) are what rule out the others as early as possible.
#include "platform/base/utf8.h"

namespace pc {
namespace {

struct LeadByte {
    std::size_t lengthBytes = 0; // 0: starts no sequence
    char32_t bits = 0;
    unsigned char secondLeast = 0x80, secondMost = 0xBF;
};

LeadByte leadByte(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, lead & 0x1Fu};
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {3, lead & 0x0Fu, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {4, lead & 0x07u, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    return {};
}

} // namespace

Utf8Character decodeUtf8(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {lead, 1, Utf8Status::wellFormed};
    const LeadByte start = leadByte(lead);
    if (start.lengthBytes == 0)
        return {};
    char32_t code = start.bits;
    for (std::size_t i = 1; i < start.lengthBytes; ++i) {
        if (i >= text.size())
            return {replacementCharacter, i, Utf8Status::cutShort};
        const auto next = static_cast<unsigned char>(text[i]);
        const unsigned char least = i == 1 ? start.secondLeast : 0x80;
        const unsigned char most = i == 1 ? start.secondMost : 0xBF;
        if (next < least || next > most)
            return {replacementCharacter, i, Utf8Status::malformed};
        code = (code << 6) | (next & 0x3Fu);
    }
    return {code, start.lengthBytes, Utf8Status::wellFormed};
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    const int continuationBytes = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    constexpr unsigned char leadMarks[] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(leadMarks[continuationBytes] | (code >> (6 * continuationBytes)));
    for (int shift = 6 * (continuationBytes - 1); shift >= 0; shift -= 6)
        out += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
}

} // namespace pc
