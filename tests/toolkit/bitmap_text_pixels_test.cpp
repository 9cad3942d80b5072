// Bitmap text from the ROM font: only glyph pixels set, x advanced by 8 a character.
#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/dos/system.h"
#include "platform/text/output.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/bitmap_text.h"

using namespace toolkit_test;

namespace {

std::uint8_t romGlyphRow(int code, int row)
{
    pc::selectPeekSegment(0xFFA6);
    const std::uint8_t bits = pc::peekByte(static_cast<std::uint16_t>(14 + 8 * code + row));
    pc::selectPeekSegment(pc::defaultDataSegment);
    return bits;
}

// Every pixel of the 8x8 cell at (x, y): the colour where the ROM bit is set (bit 7
// leftmost), the background elsewhere.
void expectGlyph(int x, int y, int code, int colour)
{
    for (int r = 0; r < 8; ++r) {
        const std::uint8_t bits = romGlyphRow(code, r);
        for (int k = 0; k < 8; ++k) {
            const int expected = (bits & (0x80 >> k)) ? colour : backgroundColour;
            ASSERT_EQ(pixel(x + k, y + r), expected)
                << "code " << code << " row " << r << " column " << k;
        }
    }
}

TEST(BitmapText, DrawsGlyphBitsOnlyAndAdvancesX)
{
    struct Case {
        const char* text;
        int advancePx;
    };
    const Case cases[] = {{"", 0}, {" ", 8}, {"A", 8}, {"Tolvex 3.0", 80}};
    for (const Case& c : cases) {
        prepareScreen();
        int x = 20;
        toolkit::drawBitmapText(x, 30, c.text, 14);
        EXPECT_EQ(x, 20 + c.advancePx) << c.text;
        for (std::size_t i = 0; c.text[i] != '\0'; ++i)
            expectGlyph(20 + 8 * static_cast<int>(i), 30, static_cast<unsigned char>(c.text[i]),
                        14);
        EXPECT_EQ(backgroundPixelsIn(0, 0, 19, 479), 20 * 480) << c.text;
        EXPECT_EQ(backgroundPixelsIn(0, 38, 639, 479), 442 * 640) << c.text;
    }
}

TEST(BitmapText, ShadowedCopiesKeepBothColours)
{
    prepareScreen();
    toolkit::drawBitmapText(20, 30, "H", 2);
    toolkit::drawBitmapText(21, 31, "H", 10);
    int first = 0, second = 0;
    for (int y = 30; y < 40; ++y)
        for (int x = 20; x < 30; ++x) {
            first += pixel(x, y) == 2;
            second += pixel(x, y) == 10;
        }
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
}

TEST(BitmapText, CutOffAtTheScreenEdgeAndRestoresThePeekSegment)
{
    prepareScreen();
    pc::selectPeekSegment(0x1234);
    int x = 632;
    toolkit::drawBitmapText(x, 472, "WW", 14);
    EXPECT_EQ(x, 648);
    EXPECT_EQ(pc::peekSegment(), pc::defaultDataSegment);
    expectGlyph(632, 472, 'W', 14);
}

// A prompt loop draws its text on every pass: drawn again where it stands, it must take the
// same virtual time and leave the same screen and pen, and after anything drawn over it, it
// must really be drawn again.
TEST(BitmapText, DrawnAgainItTakesTheSameTimeAndLeavesTheSameScreen)
{
    prepareScreen();
    const auto drawPrompt = [] {
        const std::uint64_t startNs = pc::nowNs();
        toolkit::drawBitmapText(405, 65, "..\\>", 0);
        return pc::nowNs() - startNs;
    };
    const std::uint64_t firstNs = drawPrompt();
    const pc::Screen drawn = pc::screen();
    for (int pass = 0; pass < 3; ++pass) {
        pc::setPixel(0, 0, backgroundColour); // the pen elsewhere, nothing changed
        EXPECT_EQ(drawPrompt(), firstNs) << "pass " << pass;
        EXPECT_EQ(pc::screen(), drawn) << "pass " << pass;
    }
    // Every dot of the '>' (the fourth glyph) in the colour drawn, over a box drawn across it.
    const auto dotsOfArrowIn = [](int colour) {
        int dots = 0, inColour = 0;
        for (int r = 0; r < 8; ++r) {
            for (int k = 0; k < 8; ++k) {
                if (romGlyphRow('>', r) & (0x80 >> k)) {
                    ++dots;
                    inColour += pixel(405 + 24 + k, 65 + r) == colour;
                }
            }
        }
        return dots > 0 && inColour == dots;
    };
    pc::fillBox(400, 60, 450, 75, 3);
    EXPECT_EQ(drawPrompt(), firstNs);
    EXPECT_TRUE(dotsOfArrowIn(0));
    pc::setTextColour(2);
    toolkit::drawBitmapText(405, 65, "..\\>", -1);
    EXPECT_TRUE(dotsOfArrowIn(2)) << "the text colour changed";
}

} // namespace
