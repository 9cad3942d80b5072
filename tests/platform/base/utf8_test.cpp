// UTF-8: the one rule for bad bytes, and the encoder at the edges of each length.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/base/utf8.h"

namespace {

// A whole text decoded, as "U+XXXX" words; a sequence the text cuts short counts as malformed.
std::string decoded(std::string_view text)
{
    std::string words;
    while (!text.empty()) {
        // An empty text never reaches the decoder, and the loop ends only because each call
        // reports a length of at least one byte, even for a bad one.
        const pc::Utf8Character c = pc::decodeUtf8(text);
        char word[16];
        // At least four hex digits, more when needed: 0x61 gives "U+0061", 0x1F600 gives
        // "U+1F600". The longest word for a valid code, " U+10FFFF", takes 10 of the 16 bytes with
        // its end.
        std::snprintf(word, sizeof word, "%sU+%04X", words.empty() ? "" : " ",
                      static_cast<unsigned>(c.code));
        words += word;
        text.remove_prefix(c.lengthBytes);
    }
    return words;
}

// A bad sequence is consumed up to the first byte that cannot continue it, and that byte is
// decoded afresh. So E2 94 z gives one replacement and keeps the z, while E0 80 AF gives three, as
// 80 may not follow E0.
TEST(Utf8Decode, OneReplacementForEachMaximalBadBeginning)
{
    // A hex escape takes in every hex digit after it, so a letter placed directly behind one must
    // lie outside a-f, as z does.
    const struct {
        const char* what;
        std::string bytes;
        std::string codes;
    } cases[] = {
        {"ASCII", "aZ", "U+0061 U+005A"},
        {"two bytes", "\xC3\xB1", "U+00F1"},
        {"three bytes", "\xE2\x94\x8C", "U+250C"},
        {"four bytes", "\xF0\x9F\x98\x80", "U+1F600"},
        {"a replacement character given", "\xEF\xBF\xBD", "U+FFFD"},
        {"last before the surrogates", "\xED\x9F\xBF", "U+D7FF"},
        {"last code point", "\xF4\x8F\xBF\xBF", "U+10FFFF"},
        {"lone continuation bytes", "\x80\xBF", "U+FFFD U+FFFD"},
        {"bytes that start nothing", "\xF5\xFE\xFF", "U+FFFD U+FFFD U+FFFD"},
        {"overlong slash in two bytes", "\xC0\xAF", "U+FFFD U+FFFD"},
        {"overlong in three bytes", "\xE0\x80\xAF", "U+FFFD U+FFFD U+FFFD"},
        {"overlong in four bytes", "\xF0\x8F\xBF\xBF", "U+FFFD U+FFFD U+FFFD U+FFFD"},
        {"surrogate", "\xED\xA0\x80", "U+FFFD U+FFFD U+FFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "U+FFFD U+FFFD U+FFFD U+FFFD"},
        {"missing last byte, then a letter", "\xE2\x94z", "U+FFFD U+007A"},
        {"missing byte, then a lead", "\xC3\xC3\xB1", "U+FFFD U+00F1"},
        {"four-byte start, then two bytes", "\xF0\x9F\x98\xC3\xB1", "U+FFFD U+00F1"},
        {"cut short at the end", "a\xF0\x9F\x98", "U+0061 U+FFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded(c.bytes), c.codes) << c.what;
}

// Cut short means that more bytes could still complete the sequence: E2 94 at the end of the text.
// E0 80 is malformed although it also ends early, since no third byte could mend it.
TEST(Utf8Decode, StatusAndLength)
{
    const struct {
        std::string bytes;
        pc::Utf8Status status;
        std::size_t lengthBytes;
    } cases[] = {
        {"\xE2\x94\x8C!", pc::Utf8Status::wellFormed, 3},
        {"\xEF\xBF\xBD", pc::Utf8Status::wellFormed, 3},
        {"\xE2\x94", pc::Utf8Status::cutShort, 2},
        {"\xE2\x94z", pc::Utf8Status::malformed, 2},
        {"\xE0\x80", pc::Utf8Status::malformed, 1},
        {"\xFF", pc::Utf8Status::malformed, 1},
    };
    for (const auto& c : cases) {
        const pc::Utf8Character decoded = pc::decodeUtf8(c.bytes);
        EXPECT_EQ(decoded.status, c.status) << c.bytes;
        EXPECT_EQ(decoded.lengthBytes, c.lengthBytes) << c.bytes;
    }
}

TEST(Utf8Encode, EachLengthAtItsEdges)
{
    const struct {
        char32_t code;
        std::string bytes;
    } cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        // The text already there shows that the encoder appends and does not overwrite.
        std::string out = "<";
        pc::appendUtf8(out, c.code);
        EXPECT_EQ(out, "<" + c.bytes) << static_cast<unsigned>(c.code);
        // The way back must give the same code, which ties both directions to the same bytes.
        EXPECT_EQ(pc::decodeUtf8(c.bytes).code, c.code) << static_cast<unsigned>(c.code);
    }
}

} // namespace
