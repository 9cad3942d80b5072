// Mode switches, the standard palettes and colour arguments.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/base/failure.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "platform/text/output.h"

namespace {

// Packs levels of 0 to 63 the way palette entries hold them: red in the lowest byte, green in the
// next, blue in the third. So rgb6(0, 0, 63) is 0x3F0000.
constexpr std::uint32_t rgb6(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r | g << 8 | b << 16);
}

struct ScreenModesTest : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }
};

TEST_F(ScreenModesTest, EachModeHasItsShapeTextColourAndPen)
{
    // The columns depend on each other: rows times cell height gives the height, as in 30 * 16 =
    // 480, and the pen starts at half the width and half the height.
    const struct {
        int mode, widthPx, heightPx, cols, rows, cellHeightPx, foreground;
        double penX, penY;
    } cases[] = {{13, 320, 200, 40, 25, 8, 15, 160, 100},
                 {12, 640, 480, 80, 30, 16, 15, 320, 240},
                 {0, 640, 400, 80, 25, 16, 7, 320, 200}};
    for (const auto& c : cases) {
        // Pixels, cursor and text colour are first moved away from their defaults, so anything
        // that survives the switch shows. For the mode 12 case this also proves that setting the
        // current mode again starts it afresh.
        pc::setMode(12);
        pc::fillBox(0, 0, 50, 50, 3);
        pc::locate(5, 5);
        pc::setTextColour(2);
        pc::setMode(c.mode);
        const pc::Screen& s = pc::screen();
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(s.widthPx, c.widthPx);
        EXPECT_EQ(s.heightPx, c.heightPx);
        EXPECT_EQ(s.textCols, c.cols);
        EXPECT_EQ(s.textRows, c.rows);
        EXPECT_EQ(s.cellHeightPx, c.cellHeightPx);
        EXPECT_EQ(s.foreground, c.foreground) << c.mode;
        EXPECT_EQ(s.penX, c.penX);
        EXPECT_EQ(s.penY, c.penY);
        EXPECT_EQ(s.cursorRow, 1);
        EXPECT_EQ(s.cursorCol, 1);
        // Text mode keeps its picture in cells and the graphics modes keep theirs in pixels, so
        // each is checked for blankness in its own store.
        if (c.mode == 0) {
            EXPECT_EQ(s.cells.size(), 80u * 25u);
            EXPECT_EQ(s.cells[0], pc::TextCell{});
        } else {
            EXPECT_EQ(s.pixels, std::vector<std::uint8_t>(
                                    static_cast<std::size_t>(c.widthPx * c.heightPx), 0));
        }
    }
}

TEST_F(ScreenModesTest, TextSizeIs25Or50Rows)
{
    // Fifty rows of 8 pixels fill the same 400 pixels as 25 rows of 16, so the cell height changes
    // together with the row count.
    pc::setTextSize(80, 50);
    EXPECT_EQ(pc::screen().textRows, 50);
    EXPECT_EQ(pc::screen().cellHeightPx, 8);
    EXPECT_EQ(pc::screen().cells.size(), 80u * 50u);
    pc::setTextSize(80, 43); // not a size of this display: nothing changes
    // Refused for its width although 25 rows alone would be valid; had it been accepted, the row
    // count below would no longer be 50.
    pc::setTextSize(40, 25);
    EXPECT_EQ(pc::screen().textRows, 50);
    pc::setTextSize(80, 25);
    EXPECT_EQ(pc::screen().textRows, 25);
    EXPECT_EQ(pc::screen().cellHeightPx, 16);
}

TEST_F(ScreenModesTest, OtherModeNumbersChangeNothing)
{
    pc::setMode(13);
    pc::fillBox(0, 0, 9, 9, 44);
    // A full copy, so the comparison covers the whole screen state and not only the pixels.
    const pc::Screen before = pc::screen();
    // 256 is among them because cut down to one byte it would become 0, a mode that exists.
    for (const int mode : {5, 1, 2, 7, 9, 11, -1, 256})
        pc::setMode(mode);
    EXPECT_EQ(pc::screen(), before);
}

TEST_F(ScreenModesTest, ModeSwitchRestoresTheStandardPalette)
{
    // A sample of entries. Those from 16 up are compared in mode 13 only, since mode 12 has just
    // 16 entries.
    const struct {
        int entry;
        std::uint32_t value;
    } standard[] = {
        {0, rgb6(0, 0, 0)},     {1, rgb6(0, 0, 42)},    {6, rgb6(42, 21, 0)},
        {7, rgb6(42, 42, 42)},  {8, rgb6(21, 21, 21)},  {9, rgb6(21, 21, 63)},
        {14, rgb6(63, 63, 21)}, {15, rgb6(63, 63, 63)}, {16, rgb6(0, 0, 0)},
        {23, rgb6(24, 24, 24)}, {31, rgb6(63, 63, 63)}, {32, rgb6(0, 0, 63)},
        {36, rgb6(63, 0, 63)},  {40, rgb6(63, 0, 0)},   {44, rgb6(63, 63, 0)},
        {48, rgb6(0, 63, 0)},   {52, rgb6(0, 63, 63)},  {55, rgb6(0, 16, 63)},
        {56, rgb6(31, 31, 63)}, {80, rgb6(45, 45, 63)}, {104, rgb6(0, 0, 28)},
        {113, rgb6(28, 7, 0)},  {176, rgb6(0, 0, 16)},  {247, rgb6(11, 12, 16)},
        {248, rgb6(0, 0, 0)},   {255, rgb6(0, 0, 0)},
    };
    for (const int mode : {13, 12}) {
        pc::setMode(mode);
        // Overwrites the palette first; the second setMode names the mode already in force and
        // must load the standard colours all the same.
        for (int entry = 0; entry < (mode == 13 ? 256 : 16); ++entry)
            pc::setPaletteEntry(entry, 0x3F0000);
        pc::setMode(mode);
        for (const auto& s : standard) {
            if (mode == 13 || s.entry < 16) {
                EXPECT_EQ(pc::screen().palette[static_cast<std::size_t>(s.entry)], s.value)
                    << "mode " << mode << " entry " << s.entry;
            }
        }
    }
}

TEST_F(ScreenModesTest, PaletteEntryValueAndRange)
{
    pc::setMode(13);
    // The value is red + 256 * green + 65536 * blue, so the levels 10, 20 and 30 each land in
    // their own byte.
    pc::setPaletteEntry(200, 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(pc::screen().palette[200], rgb6(10, 20, 30));
    for (const int entry : {-1, 256}) {
        EXPECT_THROW(pc::setPaletteEntry(entry, 0), pc::Failure) << entry;
    }
    pc::setMode(12);
    // Entry 16 is valid in mode 13, so the upper bound follows the current mode.
    EXPECT_THROW(pc::setPaletteEntry(16, 0), pc::Failure);
}

TEST_F(ScreenModesTest, ColourArguments)
{
    // A colour of -1 means the current foreground. Others wrap at the mode's number of colours:
    // 300 becomes 44 with 256 colours, and 17 becomes 1 with 16.
    const struct {
        int mode, foreground, colour, written;
    } cases[] = {
        {13, 15, -1, 15},  {13, 200, -1, 200}, {13, 15, 256, 0},
        {13, 15, 300, 44}, {13, 15, 255, 255}, {12, 15, -1, 15},
        {12, 9, -1, 9},    {12, 15, 17, 1},    {12, 15, 16, 0},
    };
    for (const auto& c : cases) {
        pc::setMode(c.mode);
        // Has to come after setMode, which puts the foreground back to 15.
        pc::mutableScreen().foreground = c.foreground;
        EXPECT_EQ(pc::effectiveColour(c.colour), c.written) << c.mode << " " << c.colour;
        pc::setPixel(3, 3, c.colour);
        pc::drawLine(5, 5, 6, 5, c.colour);
        EXPECT_EQ(pc::readPixel(3, 3), c.written);
        EXPECT_EQ(pc::readPixel(6, 5), c.written);
    }
}

TEST_F(ScreenModesTest, ResetScreenIsTextMode80x25)
{
    // Starts from a graphics mode, so that the reset has something to undo.
    pc::setMode(13);
    pc::resetScreen();
    EXPECT_EQ(pc::screen().mode, 0);
    EXPECT_EQ(pc::screen().textRows, 25);
    // Drawing in text mode touches nothing.
    const pc::Screen before = pc::screen();
    pc::drawLine(0, 0, 10, 10, 4);
    pc::fillBox(0, 0, 10, 10, 4);
    pc::floodFill(1, 1, 4, 4);
    pc::drawCircle(50, 50, 10, 4);
    // Text mode has no pixels to read, so even a point within the screen gives -1, as one off the
    // screen does.
    EXPECT_EQ(pc::readPixel(1, 1), -1);
    EXPECT_EQ(pc::screen().cells, before.cells);
}

} // namespace
