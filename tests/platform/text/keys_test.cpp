/*
 * Feeds host strings and single characters to the key conversions and compares the results with
 * fixed tables. UTF-8 text yields one string per key, each holding a single code page 437 byte,
 * plus the name of the first character that has no key. Alt chords take a separate path and yield
 * two bytes or nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/host_text.h"

namespace {

using Keys = std::vector<std::string>;

TEST(TextKeys, HostTextBecomesCodePage437Keys)
{
    struct Case {
        const char* what;
        std::string utf8;
        Keys keys;
        std::string refused; // the first character that cannot be typed, as named
    } const cases[] = {
        {"plain letters", "aZ9", {"a", "Z", "9"}, ""},
        {"Spanish letters", "\xC3\xB1\xC3\xA9\xC2\xBF", {"\xA4", "\x82", "\xA8"}, ""}, // ñ é ¿
        {"box drawing", "\xE2\x94\x8C", {"\xDA"}, ""},                                 // ┌
        {"line ends are one Enter each",
         "a\r\nb\nc\rd",
         {"a", "\r", "b", "\r", "c", "\r", "d"},
         ""},
        {"tab", "x\ty", {"x", "\t", "y"}, ""},
        {"not in the code page",
         "a\xE2\x82\xAC"
         "b\xE2\x82\xB9",
         {"a", "b"},
         "\xE2\x82\xAC"}, // € (the first), then ₹
        {"other controls", std::string("a\x01\x1B\x7F") + "b", {"a", "b"}, "U+0001"},
        {"a C1 control", "a\xC2\x85", {"a"}, "U+0085"},
        {"malformed bytes",
         "a\xFF\xC3"
         "b",
         {"a", "b"},
         "malformed UTF-8"},
        {"cut short at the end", "a\xE2\x94", {"a"}, "malformed UTF-8"},
        {"overlong slash",
         "a\xC0\xAF"
         "b",
         {"a", "b"},
         "malformed UTF-8"},
    };
    for (const Case& c : cases) {
        // Conversion goes on past a refused character: in the euro case both currency signs drop
        // out, a and b stay, and only the euro sign is named.
        const pc::TextKeys typed = pc::keysForText(c.utf8);
        EXPECT_EQ(typed.keys, c.keys) << c.what;
        EXPECT_EQ(typed.refused, c.refused) << c.what;
    }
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
            // Built from a list because a literal would end at its leading NUL; 'q' must give the
            // two bytes 0 and 16.
            EXPECT_EQ(key, std::string({'\0', static_cast<char>(c.scanCode)})) << c.key;
        }
    }
}

} // namespace
