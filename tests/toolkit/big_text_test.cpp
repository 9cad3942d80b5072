// Big lettering over a made-up big font: one glyph 'I' with the cells (0, 0) and (0, 7) and
// (1, 0) lit, so that the ramp, the edge and the layout can be read off single pixels.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "tests/harness/session.h"
#include "toolkit/big_font.h"
#include "toolkit/big_text.h"

namespace {

constexpr int glyph = 'I';

class BigText : public ::testing::Test {
  protected:
    void SetUp() override
    {
        pc::resetMachine();
        pc::setMode(13);
        toolkit::bigFontBlock.fill(0);
        const int record = 81 * (glyph - 1);
        toolkit::bigFontBlock[record + 0] = 15; // (0, 0)
        toolkit::bigFontBlock[record + 7] = 15; // (0, 7)
        toolkit::bigFontBlock[record + 9] = 15; // (1, 0)
    }
    static int pixel(int x, int y) { return pc::readPixel(x, y); }
};

TEST_F(BigText, DrawsNothingForOtherStylesDarkRecordsCodesOutsideTheBlockOrNoHeight)
{
    struct Case {
        std::string text;
        int cellHeight, style;
    };
    const Case cases[] = {
        {"I", 2, 0},        {"I", 2, 2}, {"I", 2, 4},  {" ", 2, 3}, {std::string(1, '\0'), 2, 3},
        {"\x81\xFF", 2, 3}, {"I", 0, 3}, {"I", -1, 3},
    };
    // Every record lit, so that a read outside the block or a missed test would draw.
    toolkit::bigFontBlock.fill(15);
    for (int cell = 0; cell < 81; ++cell)
        toolkit::bigFontBlock[81 * (' ' - 1) + cell] = 0;
    for (const Case& c : cases) {
        const pc::Screen before = pc::screen();
        toolkit::drawBigText(c.text, 10, 10, 3, c.cellHeight, c.style, 128);
        EXPECT_EQ(pc::screen().pixels, before.pixels)
            << "style " << c.style << " height " << c.cellHeight << " code "
            << int(static_cast<unsigned char>(c.text[0]));
    }
}

// The about screen's first call: K = 63 / 16 = 3, E = 190; the block of cell (0, 7) ends
// 16 pixel rows below the text's top, at 128 + 16 * 3 = 176.
TEST_F(BigText, RampsByPixelRowFromTheTextTopWithTheEdgeUpperLeft)
{
    toolkit::drawBigText("I", 1, 1, 3, 2, 3, 128);
    EXPECT_EQ(pixel(1, 1), 128);
    EXPECT_EQ(pixel(1, 2), 131);
    EXPECT_EQ(pixel(4, 3), 134); // the block's far corner: (W + 1) x (H + 1) pixels
    EXPECT_EQ(pixel(1, 15), 170);
    EXPECT_EQ(pixel(1, 17), 176);
    EXPECT_EQ(pixel(0, 1), 190); // left of the glyph
    EXPECT_EQ(pixel(1, 0), 190); // above it
    EXPECT_EQ(pixel(7, 0), 190); // above the second column's block
    EXPECT_EQ(pixel(0, 0), 0);   // the corner is neither left of nor above a glyph pixel
    EXPECT_EQ(pixel(5, 4), 0);   // right of and below the blocks stays dark
    EXPECT_EQ(pixel(8, 1), 0);
    EXPECT_EQ(pixel(1, 14), 190); // above the lower block, in the gap between the cells
}

TEST_F(BigText, HeightOfEightOrMoreHasNoRamp)
{
    for (int height : {8, 9}) {
        pc::clearScreen();
        toolkit::drawBigText("I", 20, 20, 2, height, 3, 100);
        EXPECT_EQ(pixel(20, 20), 100) << height;
        EXPECT_EQ(pixel(20, 20 + height), 100) << height;
        EXPECT_EQ(pixel(20, 20 + 7 * height + height), 100) << height;
        EXPECT_EQ(pixel(19, 20), 162) << height;
    }
}

TEST_F(BigText, SetsCharactersNineCellsApartAndEdgesOnlyOverBlack)
{
    pc::fillBox(0, 0, 319, 199, 5);
    toolkit::drawBigText("II", 10, 10, 3, 2, 3, 128);
    EXPECT_EQ(pixel(10, 10), 128);
    EXPECT_EQ(pixel(10 + 27, 10), 128); // the second character, 9 * W further
    EXPECT_EQ(pixel(10 + 27 + 3, 10), 128);
    EXPECT_EQ(pixel(9, 10), 5);
    EXPECT_EQ(pixel(10, 9), 5);
    EXPECT_EQ(pixel(36, 10), 5);
}

TEST_F(BigText, NoEdgeIsDrawnBeyondTheScreenBorder)
{
    toolkit::drawBigText("I", 0, 0, 3, 2, 3, 128);
    EXPECT_EQ(pixel(0, 0), 128);
    EXPECT_EQ(pixel(4, 0), 128);
    // Nothing left of or above the screen could take the edge, and no wrap-around either.
    EXPECT_EQ(pixel(319, 0), 0);
    EXPECT_EQ(pixel(0, 199), 0);
}

} // namespace
