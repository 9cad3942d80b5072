// Frames as a person sees them: palette applied, text drawn and blinking, the input cursor
// and the mouse pointer over the frame but never in screen memory.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backend/frames/render.h"
#include "platform/devices/mouse.h"
#include "platform/machine.h"
#include "platform/screen/fonts.h"
#include "platform/screen/screen.h"
#include "platform/text/output.h"

namespace {

// Resets the PC before each test, so that mode, palette and text position left by one test do not
// reach the next.
struct RenderTest : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }
    pc::MouseState hiddenPointer; // show counter -1
};

std::uint32_t at(const pc::Frame& frame, int x, int y)
{
    // Pixels are stored row by row without padding. Nothing checks the range: x must be below
    // widthPx, or the result is a pixel of a following row.
    return frame.rgb[static_cast<std::size_t>(y * frame.widthPx + x)];
}

TEST(PaletteRgb, SixBitLevelsToEightBits)
{
    const struct {
        // The entry has red in its low byte and blue in its high byte, and the result has them the
        // other way round. In 0x00152A red is 0x2A and green 0x15, which become 0xAA and 0x55.
        // Levels are scaled so that 63 reaches 255: 1 gives 4, and 32 gives 130 rather than 4 * 32
        // = 128. The bits above the low six of each byte are ignored, so 0xC0C0C0 is black.
        std::uint32_t entry, rgb;
    } cases[] = {{0, 0x000000},  {0x3F3F3F, 0xFFFFFF}, {0x00152A, 0xAA5500}, {1, 0x040000},
                 {32, 0x820000}, {0x3F0000, 0x0000FF}, {0x003F00, 0x00FF00}, {0xC0C0C0, 0x000000}};
    for (const auto& c : cases)
        EXPECT_EQ(pc::paletteRgb(c.entry), c.rgb) << std::hex << c.entry;
}

TEST(BlinkPhase, SixteenFramesOnSixteenOffAt70Hz)
{
    const struct {
        // Sixteen frames at 70 Hz last 228,571,428.57 ns, so the last whole nanosecond of the on
        // phase ends in 428 and the off phase starts at 429. The full period ends at
        // 457,142,857.14 ns, which puts 857 still in the off phase and 858 in the next on phase.
        // An hour is 252,000 frames, or 15,750 phases; that number is even, so it is on again, and
        // rounding must not have drifted by then.
        std::uint64_t nowNs;
        bool on;
    } cases[] = {
        {0, true},           {228'571'428, true},     {228'571'429, false}, {457'142'857, false},
        {457'142'858, true}, {3600'000'000'000, true}};
    for (const auto& c : cases)
        EXPECT_EQ(pc::blinkOnAt(c.nowNs), c.on) << c.nowNs;
}

TEST_F(RenderTest, PaletteChangeRecoloursEverything)
{
    pc::setMode(13);
    pc::fillBox(0, 0, 319, 199, 9);
    pc::fillBox(10, 10, 20, 20, 200);
    pc::Frame frame = pc::renderFrame(pc::screen(), hiddenPointer, true);
    ASSERT_EQ(frame.widthPx, 320);
    ASSERT_EQ(frame.heightPx, 200);
    EXPECT_EQ(at(frame, 0, 0), pc::paletteRgb(pc::screen().palette[9]));
    // Only the palette changes here. Screen memory still holds index 9, so the new colour must
    // come from looking up the palette again at the next render.
    pc::setPaletteEntry(9, 63); // pure red
    // Renders into the frame of the old palette, so a pixel that was not written again would keep
    // its old colour and lower the count below.
    pc::renderFrameInto(pc::screen(), hiddenPointer, true, frame);
    long red = 0;
    for (const auto rgb : frame.rgb)
        red += rgb == 0xFF0000;
    // The box from 10 to 20 includes both ends, so it covers 11 * 11 = 121 pixels, and 64,000 -
    // 121 = 63,879 must be red.
    EXPECT_EQ(red, 320 * 200 - 11 * 11);
    EXPECT_EQ(at(frame, 15, 15), pc::paletteRgb(pc::screen().palette[200]));
}

TEST_F(RenderTest, TextModeCellsInBothSizesAndBlinking)
{
    for (const int rows : {25, 50}) {
        pc::setTextSize(80, rows);
        // Both text sizes fill the same 400 pixel rows, so cells are 16 pixels high with 25 rows
        // and 8 with 50.
        const int cellHeightPx = 400 / rows;
        // The fonts hold one byte for each pixel row of a glyph, so a glyph starts at its
        // character code times the cell height: 'A' is 65, at byte 1040 in the 8x16 font and 520
        // in the 8x8 one.
        const std::uint8_t* glyph = rows == 25 ? &pc::font8x16['A' * 16u] : &pc::font8x8['A' * 8u];
        pc::setTextColour(14);
        pc::locate(2, 1);
        pc::print("A", pc::PrintEnd::none);
        pc::setTextColour(14 + 16);
        // Printed right after the steady A, this one fills the second cell, pixels 8 to 15. The
        // loop below can compare both with the same glyph bits.
        pc::print("A", pc::PrintEnd::none);
        const pc::Frame on = pc::renderFrame(pc::screen(), hiddenPointer, true);
        const pc::Frame off = pc::renderFrame(pc::screen(), hiddenPointer, false);
        ASSERT_EQ(on.widthPx, 640);
        ASSERT_EQ(on.heightPx, 400);
        const std::uint32_t yellow = pc::paletteRgb(pc::screen().palette[14]);
        for (int row = 0; row < cellHeightPx; ++row)
            for (int bit = 0; bit < 8; ++bit) {
                // The top bit of a glyph byte is its leftmost pixel. Clear bits show the
                // background, black here.
                const std::uint32_t expected = (glyph[row] & (0x80 >> bit)) ? yellow : 0;
                // Text row 2 starts one cell height down.
                const int y = cellHeightPx + row;
                ASSERT_EQ(at(on, bit, y), expected) << rows << " rows, row " << row;
                ASSERT_EQ(at(off, bit, y), expected) << "steady text shows in both phases";
                ASSERT_EQ(at(on, 8 + bit, y), expected) << "blinking text, on phase";
                // In the off phase the whole cell shows its background, glyph pixels included.
                ASSERT_EQ(at(off, 8 + bit, y), 0u) << "blinking text, off phase";
            }
    }
}

TEST_F(RenderTest, InputCursorIsAnUnderlineInTheBlinkOnPhase)
{
    pc::setMode(12);
    pc::setTextColour(10);
    pc::locate(3, 5);
    pc::mutableScreen().inputCursorShown = true;
    // Copied before rendering, to show at the end that the cursor went into the frame and not into
    // the screen's pixels.
    const std::vector<std::uint8_t> memory = pc::screen().pixels;
    const pc::Frame on = pc::renderFrame(pc::screen(), hiddenPointer, true);
    const pc::Frame off = pc::renderFrame(pc::screen(), hiddenPointer, false);
    // Row 3, column 5 counted from 1: the cell starts at x 32, y 32, and its underline is on rows
    // 46 and 47.
    const int left = 4 * 8, top = 2 * 16;
    for (int x = left; x < left + 8; ++x) {
        // White on black although the text colour is 10: the cursor does not take its colour from
        // the text.
        EXPECT_EQ(at(on, x, top + 14), 0xFFFFFFu);
        EXPECT_EQ(at(on, x, top + 15), 0xFFFFFFu);
        EXPECT_EQ(at(on, x, top + 13), 0u);
        EXPECT_EQ(at(off, x, top + 15), 0u);
    }
    EXPECT_EQ(at(on, left + 8, top + 15), 0u);
    EXPECT_EQ(pc::screen().pixels, memory);
}

// Typing in colour 15 on a white window must still show where the next character goes:
// each pixel of the underline contrasts with the one under it, whatever the text colour.
TEST_F(RenderTest, InputCursorShowsOnEveryBackground)
{
    const struct {
        int mode, background, textColour;
        // Light backgrounds expect a black cursor and dark ones a white one. Several cases have a
        // text colour equal to the background, where a cursor in the text colour could not be
        // seen.
        std::uint32_t cursor;
    } cases[] = {
        {12, 15, 15, 0x000000}, {12, 7, 0, 0x000000},  {12, 14, 14, 0x000000},
        {12, 11, 15, 0x000000}, {12, 1, 1, 0xFFFFFF},  {12, 8, 8, 0xFFFFFF},
        {12, 0, 0, 0xFFFFFF},   {13, 2, 2, 0xFFFFFF},  {13, 31, 2, 0x000000},
        {13, 40, 40, 0xFFFFFF}, {13, 0, 15, 0xFFFFFF}, {13, 15, 15, 0x000000},
    };
    for (const auto& c : cases) {
        pc::setMode(c.mode);
        pc::setTextColour(c.textColour);
        // One box serves both modes; in mode 13 it reaches past the 320x200 screen and covers all
        // of it.
        pc::fillBox(0, 0, 639, 479, c.background);
        pc::locate(2, 3);
        pc::mutableScreen().inputCursorShown = true;
        const std::vector<std::uint8_t> memory = pc::screen().pixels;
        const pc::Frame on = pc::renderFrame(pc::screen(), hiddenPointer, true);
        const pc::Frame off = pc::renderFrame(pc::screen(), hiddenPointer, false);
        const std::uint32_t background = pc::paletteRgb(pc::screen().palette[c.background]);
        // The last pixel row of text row 2. The cell height is read from the screen so that the
        // same sum fits each mode; with 16-pixel cells it gives 31.
        const int left = 2 * 8, bottom = 2 * pc::screen().cellHeightPx - 1;
        for (int x = left; x < left + 8; ++x) {
            EXPECT_EQ(at(on, x, bottom), c.cursor) << c.mode << "/" << c.background;
            EXPECT_EQ(at(on, x, bottom - 1), c.cursor) << c.mode << "/" << c.background;
            // The cursor is two rows high, so the third row from the bottom must still be
            // background.
            EXPECT_EQ(at(on, x, bottom - 2), background) << c.mode << "/" << c.background;
            EXPECT_EQ(at(off, x, bottom), background) << "it still blinks";
        }
        EXPECT_EQ(pc::screen().pixels, memory) << "never written into screen memory";
    }
    // Over a cell split between white and blue, each half gets its own contrast.
    pc::setMode(12);
    pc::fillBox(0, 0, 639, 479, 15);
    // The cell at column 3 covers x 16 to 23, so blue from 20 on splits it in half: under the
    // cursor 19 is white and 20 is blue. A colour chosen once for the cell would be wrong on one
    // side.
    pc::fillBox(20, 0, 639, 479, 1);
    pc::locate(2, 3);
    pc::mutableScreen().inputCursorShown = true;
    const pc::Frame split = pc::renderFrame(pc::screen(), hiddenPointer, true);
    EXPECT_EQ(at(split, 19, 31), 0x000000u);
    EXPECT_EQ(at(split, 20, 31), 0xFFFFFFu);
}

TEST_F(RenderTest, PointerIsDrawnOverTheFrameOnly)
{
    pc::setMode(13);
    pc::fillBox(0, 0, 319, 199, 1);
    pc::MouseState shown;
    shown.xPx = 100;
    shown.yPx = 50;
    // A counter of 0 shows the pointer; the default of -1 hides it.
    shown.showCounter = 0;
    const std::vector<std::uint8_t> memory = pc::screen().pixels;
    const pc::Frame frame = pc::renderFrame(pc::screen(), shown, true);
    const std::uint32_t blue = pc::paletteRgb(pc::screen().palette[1]);
    EXPECT_EQ(at(frame, 100, 50), 0x000000u) << "the tip, at the hot spot, is outline";
    EXPECT_EQ(at(frame, 101, 53), 0xFFFFFFu) << "inside the arrow";
    EXPECT_EQ(at(frame, 99, 50), blue) << "left of the tip";
    EXPECT_EQ(at(frame, 101, 50), blue) << "right of the tip";
    EXPECT_EQ(at(frame, 115, 50), blue);
    EXPECT_EQ(pc::screen().pixels, memory);
    // Inside the arrow the frame is white, but reading the pixel as a program would still gives
    // the background's index 1.
    EXPECT_EQ(pc::readPixel(101, 53), 1);
    // Near the corner the pointer is cut off at the frame's edge.
    shown.xPx = 315;
    // The pointer is 11 pixels wide and 16 high, so from (315, 195) it would reach beyond the
    // 320x200 frame on both sides. The visible part must be drawn without writing outside the
    // frame's pixels.
    shown.yPx = 195;
    const pc::Frame corner = pc::renderFrame(pc::screen(), shown, true);
    EXPECT_EQ(at(corner, 315, 195), 0x000000u);
    // Where the tip was black earlier, a frame with the pointer hidden is plain background again.
    EXPECT_EQ(pc::renderFrame(pc::screen(), hiddenPointer, true).rgb[50 * 320 + 100], blue);
}

// A frame brought up to date by drawing only the changed rows again must equal one drawn
// whole: text cell rows cut by the band, the pointer across its edge.
TEST_F(RenderTest, RowsDrawnAgainMatchAWholeFrame)
{
    const struct {
        int mode;
        pc::RowBand rows;
        void (*change)(); // within the rows
    } cases[] = {
        {12, {100, 130}, [] { pc::fillBox(0, 100, 50, 130, 9); }},
        {13, {0, 0}, [] { pc::setPixel(5, 0, 200); }},
        {12, {479, 479}, [] { pc::setPixel(0, 479, 3); }},
        {0,
         {20, 40}, // cuts the cell rows 2 and 3 (pixel rows 16 to 47)
         [] {
             // The text's cells cover rows 16 to 47 but the band only 20 to 40. Glyph pixels
             // outside the band can match the whole frame only if the cells it cuts are drawn
             // whole.
             pc::locate(2, 3);
             pc::print("new", pc::PrintEnd::none);
             pc::locate(3, 1);
             pc::print("and", pc::PrintEnd::none);
         }},
    };
    for (const auto& c : cases) {
        pc::resetMachine();
        pc::setMode(c.mode);
        pc::MouseState pointer;
        pointer.xPx = 2;
        // Five of the pointer's 16 rows lie above the band, so its edge runs through the arrow.
        // For the band at row 0 the pointer starts at y = -5, partly outside the frame.
        pointer.yPx = c.rows.firstPx - 5;
        pointer.showCounter = 0;
        // Drawn before the change, so the rows outside the band are old pixels. Pointer and blink
        // phase stay the same in all three renders, and only the change can make the frames
        // differ.
        pc::Frame frame = pc::renderFrame(pc::screen(), pointer, true);
        c.change();
        pc::renderRowsInto(pc::screen(), pointer, true, c.rows, frame);
        EXPECT_EQ(frame.rgb, pc::renderFrame(pc::screen(), pointer, true).rgb) << "mode " << c.mode;
    }
}

// The same for a part of the rows: the input cursor and the pointer across its edges are
// drawn over the pixels drawn again only, as the rest shows them already.
TEST_F(RenderTest, AnAreaDrawnAgainMatchesAWholeFrame)
{
    const struct {
        int mode;
        // Both ends are included, so {5, 5} is a single column.
        pc::RowBand rows, columns;
        void (*change)(); // within the area
    } cases[] = {
        {12, {100, 130}, {20, 50}, [] { pc::fillBox(20, 100, 50, 130, 9); }},
        {13, {0, 0}, {5, 5}, [] { pc::setPixel(5, 0, 200); }},
        {12, {479, 479}, {639, 639}, [] { pc::setPixel(639, 479, 3); }},
        {12, {40, 47}, {3, 12}, [] { pc::fillBox(3, 40, 12, 47, 14); }}, // under the cursor
        {0,
         {20, 40},
         {20, 30}, // cuts the cells of columns 3 and 4 in the cell rows 2 and 3
         [] {
             pc::locate(2, 3);
             pc::print("ne", pc::PrintEnd::none);
             pc::locate(3, 4);
             pc::print("a", pc::PrintEnd::none);
             pc::locate(3, 1); // the input cursor where it was
         }},
    };
    for (const auto& c : cases) {
        pc::resetMachine();
        pc::setMode(c.mode);
        // The input cursor is set before the first render, at x 0 to 7. In the case with columns 3
        // to 12 the area's edge cuts it: columns 3 to 7 are drawn again over colour 14, where it
        // is black, while 0 to 2 must stay white as they were.
        pc::locate(3, 1);
        pc::mutableScreen().inputCursorShown = true;
        pc::MouseState pointer;
        // Four of the pointer's 11 columns lie left of the area and the rest reach into it, so
        // both its top and its left edge cut the arrow.
        pointer.xPx = c.columns.firstPx - 4;
        pointer.yPx = c.rows.firstPx - 5;
        pointer.showCounter = 0;
        pc::Frame frame = pc::renderFrame(pc::screen(), pointer, true);
        c.change();
        // The result must equal a whole render in all pixels, not just in the area, so damage done
        // next to the area is found as well.
        pc::renderAreaInto(pc::screen(), pointer, true, c.rows, c.columns, frame);
        EXPECT_EQ(frame.rgb, pc::renderFrame(pc::screen(), pointer, true).rgb)
            << "mode " << c.mode << ", rows from " << c.rows.firstPx;
    }
}

} // namespace
