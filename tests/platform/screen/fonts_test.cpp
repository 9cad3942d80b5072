// The generated fonts and the code page 437 table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/base/cp437.h"
#include "platform/screen/fonts.h"

namespace {

bool glyphIsBlank(const std::uint8_t* glyph, int heightPx)
{
    return std::all_of(glyph, glyph + heightPx, [](std::uint8_t row) { return row == 0; });
}

TEST(Cp437, RoundTripOfEveryCode)
{
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(pc::unicodeToCp437(pc::cp437ToUnicode(static_cast<std::uint8_t>(code))), code)
            << code;
}

TEST(Cp437, KnownCodePoints)
{
    const struct {
        int code;
        char32_t codePoint;
    } cases[] = {{0x01, 0x263A}, {0x0F, 0x263C}, {0x10, 0x25BA}, {0x1F, 0x25BC}, {'A', 'A'},
                 {0x7F, 0x2302}, {0x82, 0x00E9}, {0x9E, 0x20A7}, {0xA4, 0x00F1}, {0xA5, 0x00D1},
                 {0xA9, 0x2310}, {0xB0, 0x2591}, {0xC5, 0x253C}, {0xDB, 0x2588}, {0xE1, 0x00DF},
                 {0xEC, 0x221E}, {0xEF, 0x2229}, {0xF0, 0x2261}, {0xFE, 0x25A0}, {0xFF, 0x00A0}};
    for (const auto& c : cases) {
        EXPECT_EQ(pc::cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.codePoint) << c.code;
        EXPECT_EQ(pc::unicodeToCp437(c.codePoint), c.code) << c.code;
    }
    EXPECT_EQ(pc::unicodeToCp437(0x20AC), -1);   // the euro sign came later
    EXPECT_EQ(pc::unicodeToCp437(0x0007), -1);   // a control code is not a glyph
    EXPECT_EQ(pc::unicodeToCp437(0x03B2), 0xE1); // beta shares the sharp s
}

// Every code but 0, the blank and the no-break space has a shape in both fonts, including
// the five (0x9E, 0xA9, 0xEC, 0xEF, 0xF0) that the generator draws for the 8x8 font.
TEST(Fonts, EveryCodeHasAGlyph)
{
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == 0 || code == ' ' || code == 0xFF;
        EXPECT_EQ(glyphIsBlank(&pc::font8x8[code * 8u], 8), blank) << "8x8 " << code;
        EXPECT_EQ(glyphIsBlank(&pc::font8x16[code * 16u], 16), blank) << "8x16 " << code;
    }
}

// Bit 7 is the leftmost pixel and the top row comes first: the half blocks show it.
TEST(Fonts, RowAndBitOrder)
{
    const struct {
        int code;
        std::uint8_t top, bottom; // first and last row
    } cases[] = {{0xDB, 0xFF, 0xFF},
                 {0xDC, 0x00, 0xFF},
                 {0xDD, 0xF0, 0xF0},
                 {0xDE, 0x0F, 0x0F},
                 {0xDF, 0xFF, 0x00}};
    for (const auto& c : cases) {
        EXPECT_EQ(pc::font8x8[c.code * 8u], c.top) << c.code;
        EXPECT_EQ(pc::font8x8[c.code * 8u + 7], c.bottom) << c.code;
        EXPECT_EQ(pc::font8x16[c.code * 16u], c.top) << c.code;
        EXPECT_EQ(pc::font8x16[c.code * 16u + 15], c.bottom) << c.code;
    }
}

} // namespace
