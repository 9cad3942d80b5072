// Case as the programs see it: the ASCII letters only.
#include <gtest/gtest.h>

#include "platform/base/ascii_case.h"

namespace {

TEST(AsciiCase, ChangesOnlyAsciiLetters)
{
    const struct {
        std::string text, upper, lower;
    } cases[] = {
        {"s", "S", "s"},
        {"Salir azZ", "SALIR AZZ", "salir azz"},
        {"celeste1@[`{", "CELESTE1@[`{", "celeste1@[`{"},
        {"\x84\xa4\x81\x8e", "\x84\xa4\x81\x8e", "\x84\xa4\x81\x8e"}, // code page 437 letters
        {std::string{'\0', 'H'}, std::string{'\0', 'H'}, std::string{'\0', 'h'}},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pc::upperCase(c.text), c.upper) << c.text;
        EXPECT_EQ(pc::lowerCase(c.text), c.lower) << c.text;
    }
}

TEST(AsciiCase, SameIgnoringCaseComparesWholeNames)
{
    EXPECT_TRUE(pc::sameIgnoringCase("Tx30.Cfg", "TX30.CFG"));
    EXPECT_TRUE(pc::sameIgnoringCase("", ""));
    EXPECT_FALSE(pc::sameIgnoringCase("TX30.CF", "TX30.CFG")); // a prefix is not the name
    EXPECT_FALSE(pc::sameIgnoringCase("TX30.CFG", "TX30.CF"));
    EXPECT_FALSE(pc::sameIgnoringCase("\x84", "\x8e")); // ä and Ä are not one letter here
}

} // namespace
