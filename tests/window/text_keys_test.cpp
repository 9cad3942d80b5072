/*
 * Checks how text and Alt chords from the host become the key strings a program reads. Text
 * arrives as UTF-8 and yields one code page 437 string per character, while bytes that give no key
 * vanish without disturbing their neighbours. A chord yields a zero byte and a scan code, or no
 * key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/host_text.h"

namespace {

using Keys = std::vector<std::string>;

TEST(TextKeys, HostTextBecomesCodePage437Keys)
{
    // Some literals are split before "b" because a hex escape would otherwise take that letter as
    // one more digit.
    struct Case {
        const char* what;
        std::string utf8;
        Keys keys;
    } const cases[] = {
        {"plain letters", "aZ9", {"a", "Z", "9"}},
        {"Spanish letters", "\xC3\xB1\xC3\xA9\xC2\xBF", {"\xA4", "\x82", "\xA8"}}, // ñ é ¿
        {"box drawing", "\xE2\x94\x8C", {"\xDA"}},                                 // ┌
        {"line ends are one Enter each", "a\r\nb\nc\rd", {"a", "\r", "b", "\r", "c", "\r", "d"}},
        {"tab", "x\ty", {"x", "\t", "y"}},
        {"not in the code page",
         "a\xE2\x82\xAC"
         "b",
         {"a", "b"}}, // €
        {"other controls dropped", std::string("a\x01\x1B\x7F") + "b", {"a", "b"}},
        {"malformed bytes dropped",
         "a\xFF\xC3"
         "b",
         {"a", "b"}},
        {"cut short at the end", "a\xE2\x94", {"a"}},
        {"overlong slash dropped",
         "a\xC0\xAF"
         "b",
         {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::keysForText(c.utf8), c.keys) << c.what;
}

TEST(TextKeys, AltChordsAreScanCodes)
{
    struct Case {
        char key;
        int scanCode; // -1: no key
    } const cases[] = {
        {'q', 16}, {'p', 25},  {'a', 30},  {'L', 38}, {'z', 44},
        {'m', 50}, {'1', 120}, {'0', 129}, {'-', -1}, {' ', -1},
    };
    for (const Case& c : cases) {
        const auto key = pc::altKeyFor(c.key);
        if (c.scanCode < 0) {
            EXPECT_FALSE(key.has_value()) << c.key;
        } else {
            // Codes above 127, such as 129 for '0', may turn negative as a char, but the byte
            // compared is the same.
            EXPECT_EQ(key, std::string({'\0', static_cast<char>(c.scanCode)})) << c.key;
        }
    }
}

} // namespace
