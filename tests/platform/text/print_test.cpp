// Printing through the text cursor: the number format, zones, control codes, wrapping,
// scrolling and the cells that characters leave in each mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/screen/fonts.h"
#include "platform/screen/screen.h"
#include "platform/text/output.h"
#include "tests/platform/screen/screen_area.h"

namespace {

// The print tests share one global machine, so it is reset before each of them; those that set no
// mode count on starting in text mode with 80 columns and 25 rows.
struct TextPrintTest : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }
};

// Text mode row (from 1) as characters.
std::string rowText(int row)
{
    // Rows count from 1 but cells from 0, so row 2 starts at index 80 on an 80-column screen.
    const pc::Screen& s = pc::screen();
    std::string text;
    for (int col = 0; col < s.textCols; ++col)
        text +=
            static_cast<char>(s.cells[static_cast<std::size_t>((row - 1) * s.textCols + col)].ch);
    return text;
}

std::pair<int, int> cursor()
{
    return {pc::screen().cursorRow, pc::screen().cursorCol};
}

TEST(NumberText, SignPlaceDigitsAndOneBlank)
{
    // The first place holds a blank or the minus sign, and one blank always follows the digits: 15
    // takes four characters, -1 takes three.
    const struct {
        long value;
        const char* text;
    } cases[] = {{0, " 0 "}, {15, " 15 "}, {-1, "-1 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
    for (const auto& c : cases)
        EXPECT_EQ(pc::numberText(c.value), c.text);
}

TEST_F(TextPrintTest, EndsZonesAndControlCodes)
{
    // Zones start 14 columns apart (1, 15, 29 and so on to 71) and tab stops 8 apart (1, 9, 17).
    // From 60, A leaves the cursor at 61, so the zone end moves it to 71. From 75 the next tab
    // stop would be 81, past the edge, hence row 4. Bells leave the cursor where it is.
    const struct {
        int col;
        std::string text;
        pc::PrintEnd end;
        std::pair<int, int> cursorAfter; // from (3, col)
    } cases[] = {
        {1, "AB", pc::PrintEnd::none, {3, 3}},
        {1, "AB", pc::PrintEnd::newline, {4, 1}},
        {1, "A", pc::PrintEnd::zone, {3, 15}},
        {14, "A", pc::PrintEnd::zone, {3, 29}}, // cursor at 15 after A: the next zone is 29
        {60, "A", pc::PrintEnd::zone, {3, 71}},
        {71, "A", pc::PrintEnd::zone, {4, 1}}, // no zone starts after 72 on the row
        {1, "\tX", pc::PrintEnd::none, {3, 10}},
        {8, "\t", pc::PrintEnd::none, {3, 9}},
        {9, "\t", pc::PrintEnd::none, {3, 17}},
        {75, "\t", pc::PrintEnd::none, {4, 1}},
        {5, "\a\a", pc::PrintEnd::none, {3, 5}},
        {5, "A\rB", pc::PrintEnd::none, {4, 2}},
        {5, "A\nB", pc::PrintEnd::none, {4, 2}},
    };
    for (const auto& c : cases) {
        pc::locate(3, c.col);
        pc::print(c.text, c.end);
        EXPECT_EQ(cursor(), c.cursorAfter) << c.col << " [" << c.text << "]";
    }
}

TEST_F(TextPrintTest, OtherCodesPrintTheirGlyphs)
{
    // The explicit length 5 keeps the NUL, which would otherwise end the string; it must land in
    // its cell as code 0 and not as a blank.
    pc::print(std::string("\x01\x1b\x7f\x00\xdb", 5), pc::PrintEnd::none);
    EXPECT_EQ(rowText(1).substr(0, 6), std::string("\x01\x1b\x7f\x00\xdb ", 6));
}

TEST_F(TextPrintTest, WrapsAtTheRightEdge)
{
    // A and B fill columns 79 and 80, and C goes to column 1 of the next row, which leaves the
    // cursor at column 2.
    pc::locate(1, 79);
    pc::print("ABC", pc::PrintEnd::none);
    EXPECT_EQ(rowText(1).substr(78), "AB");
    EXPECT_EQ(rowText(2).substr(0, 2), "C ");
    EXPECT_EQ(cursor(), std::make_pair(2, 2));
    // A full row and a line end advance one row, not two.
    pc::locate(5, 1);
    // With no end given, print ends the line. The 80th character must leave the wrap pending, or
    // this line end would reach row 7.
    pc::print(std::string(80, 'x'));
    EXPECT_EQ(cursor(), std::make_pair(6, 1));
    pc::print("y");
    EXPECT_EQ(rowText(6).substr(0, 1), "y");
}

TEST_F(TextPrintTest, ScrollsAtTheBottomInTextMode)
{
    pc::locate(1, 1);
    pc::print("top");
    pc::locate(25, 1);
    pc::print("bottom", pc::PrintEnd::none);
    EXPECT_EQ(rowText(1).substr(0, 3), "top");
    // An empty text still ends its line, and on row 25 that scrolls everything up by one: "top" is
    // lost and "bottom" moves to row 24.
    pc::print("");
    EXPECT_EQ(rowText(1).substr(0, 3), "   ");
    EXPECT_EQ(rowText(24).substr(0, 6), "bottom");
    EXPECT_EQ(rowText(25), std::string(80, ' '));
    EXPECT_EQ(cursor(), std::make_pair(25, 1));
    // Filling the last cell does not scroll; the next character does.
    pc::locate(25, 80);
    pc::print("Z", pc::PrintEnd::none);
    EXPECT_EQ(rowText(24).substr(0, 6), "bottom");
    // Z filled column 80 with the wrap still pending; W forces it, so "bottom" goes from row 24 to
    // 23 and Z from row 25 to 24.
    pc::print("W", pc::PrintEnd::none);
    EXPECT_EQ(rowText(23).substr(0, 6), "bottom");
    EXPECT_EQ(rowText(24).substr(79), "Z");
    EXPECT_EQ(rowText(25).substr(0, 1), "W");
}

TEST_F(TextPrintTest, ScrollsPixelRowsInGraphicsModes)
{
    pc::setMode(13);
    // A full screen of colour 5 makes the scroll visible: one text row is 8 pixel rows here, so
    // rows 0-191 stay 5 and only 192-199 turn 0.
    pc::fillBox(0, 0, 319, 199, 5);
    pc::locate(25, 1);
    pc::print("", pc::PrintEnd::newline);
    EXPECT_EQ(pc::readPixel(0, 191), 5);
    EXPECT_EQ(pc::readPixel(319, 191), 5);
    EXPECT_EQ(pc::readPixel(0, 192), 0);
    EXPECT_EQ(screentest::countPixels(0), 320 * 8);
}

TEST_F(TextPrintTest, TextModeCellsTakeTheTextColour)
{
    pc::setTextColour(20); // 16-31 blink
    pc::locate(2, 3);
    pc::print("Hi", pc::PrintEnd::none);
    // Row 2, column 3 is index (2 - 1) * 80 + (3 - 1); the "!" printed later follows "Hi" at
    // column 5, index 84.
    const pc::TextCell& cell = pc::screen().cells[80 + 2];
    EXPECT_EQ(cell.ch, 'H');
    EXPECT_EQ(cell.attr, 20);
    // 33 is 32 + 1, so 1 remains.
    pc::setTextColour(33); // beyond the 32 attributes: the low five bits
    pc::print("!", pc::PrintEnd::none);
    EXPECT_EQ(pc::screen().cells[80 + 4].attr, 1);
}

// In graphics modes a character replaces its whole cell: glyph in the text colour, the rest 0.
TEST_F(TextPrintTest, GraphicsGlyphCells)
{
    // Colours beyond the mode's range keep their low bits: 300 - 256 = 44 with 256 colours, 25 -
    // 16 = 9 with 16.
    const struct {
        int mode, colour, shown, cellHeightPx;
        const std::uint8_t* font;
    } cases[] = {{12, 14, 14, 16, pc::font8x16.data()},
                 {13, 200, 200, 8, pc::font8x8.data()},
                 {13, 300, 44, 8, pc::font8x8.data()},
                 {12, 25, 9, 16, pc::font8x16.data()}};
    for (const auto& c : cases) {
        pc::setMode(c.mode);
        // The fill reaches beyond the cell on all four sides, so a 0 inside shows the background
        // was replaced and a 3 outside shows nothing spilled over.
        pc::fillBox(0, 0, 100, 100, 3);
        pc::setTextColour(c.colour);
        pc::locate(2, 3);
        pc::print("A", pc::PrintEnd::none);
        // Column 3 starts at pixel (3 - 1) * 8, and row 2 starts one cell height down.
        const int left = 16, top = c.cellHeightPx;
        for (int row = 0; row < c.cellHeightPx; ++row)
            for (int bit = 0; bit < 8; ++bit) {
                // Each glyph takes one byte per pixel row, with the leftmost pixel in the highest
                // bit.
                const bool ink = c.font['A' * c.cellHeightPx + row] & (0x80 >> bit);
                ASSERT_EQ(pc::readPixel(left + bit, top + row), ink ? c.shown : 0)
                    << "mode " << c.mode << " row " << row << " bit " << bit;
            }
        EXPECT_EQ(pc::readPixel(left - 1, top), 3) << "the neighbour cell is untouched";
        EXPECT_EQ(pc::readPixel(left + 8, top), 3);
        EXPECT_EQ(pc::readPixel(left, top - 1), 3);
        EXPECT_EQ(pc::readPixel(left, top + c.cellHeightPx), 3);
    }
}

TEST_F(TextPrintTest, LocateIsClampedToTheGrid)
{
    // The limits follow the mode: 25 by 80 in mode 0, 25 by 40 in mode 13 and 30 by 80 in mode 12.
    // Row and column are clamped separately, so (31, -5) becomes (30, 1).
    const struct {
        int mode, row, col;
        std::pair<int, int> cursorAt;
    } cases[] = {{0, 0, 0, {1, 1}},
                 {0, 30, 99, {25, 80}},
                 {13, 26, 41, {25, 40}},
                 {12, 31, -5, {30, 1}},
                 {12, 7, 9, {7, 9}}};
    for (const auto& c : cases) {
        pc::setMode(c.mode);
        pc::locate(c.row, c.col);
        EXPECT_EQ(cursor(), c.cursorAt) << c.mode << " " << c.row << "," << c.col;
    }
}

} // namespace
