// Window frames, bevel windows, sunken panels and the opening effect: the pixels their step
// tables fix, and the rule that every pixel of the rectangle is painted.
#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/frames.h"

using namespace toolkit_test;

namespace {

// One expected pixel in absolute screen coordinates, with the reason shown on failure.
struct PixelCase {
    const char* why;
    int x, y;
    int colour;
};

// All three operations on (40, 30) to (200, 150).
void drawFrame(float style)
{
    toolkit::drawFrameWindow(40, 30, 200, 150, style);
}
void drawBevel(float style)
{
    toolkit::drawBevelWindow(40, 30, 200, 150, style);
}
// The panel has no style; the unused parameter only gives this wrapper the signature that
// ShapeCase::draw needs.
void drawPanel(float)
{
    toolkit::drawSunkenPanel(40, 30, 200, 150);
}

// Ties a drawing to its expected pixels, so that the tests below can loop over the shapes. A shape
// added to the table is also held to the full-coverage rule, not just to its own pixels.
struct ShapeCase {
    const char* what;
    void (*draw)(float style);
    std::vector<PixelCase> pixels;
};

// Coordinates are offsets from the rectangle (40, 30) to (200, 150). In the bevel window the title
// bar's last row is 30 + 22 = 52, the rule is 53 and the client area starts at 54. Several points
// lie where two strokes cross, so they fix the order of drawing as well as the positions.
const ShapeCase shapes[] = {
    {"frame",
     drawFrame,
     {
         {"outer black box", 100, 30, 0},
         {"grey ring", 100, 31, 7},
         {"inner black box", 100, 32, 0},
         {"title bar", 100, 33, titleBar},
         {"title bar bottom row", 100, 48, titleBar},
         {"black rule under the title", 100, 49, 0},
         {"white client area", 100, 50, 15},
         {"white client corner", 197, 147, 15},
         {"top-left notch cuts the grey ring", 59, 31, 0},
         {"grey ring beside the notch", 58, 31, 7},
         {"left notch across the frame", 41, 49, 0},
         {"top-right notch", 181, 31, 0},
         {"right notch", 199, 49, 0},
         {"bottom-left notch", 59, 149, 0},
         {"lower left notch", 41, 131, 0},
         {"bottom-right notch", 181, 149, 0},
         {"lower right notch", 199, 131, 0},
         {"grey ring away from the notches", 41, 100, 7},
     }},
    {"bevel",
     drawBevel,
     {
         {"dark top line", 100, 30, dark},
         {"light second line", 100, 31, light},
         {"dark band", 100, 32, dark},
         {"dark band, second row", 100, 33, dark},
         {"light left line", 41, 100, light},
         {"black bottom line over the light left line", 41, 150, 0},
         {"dark grey line above the bottom", 100, 149, 8},
         {"dark grey right line", 199, 100, 8},
         {"black right line", 200, 31, 0},
         {"light left line ends at the dark grey bottom line", 41, 149, 8},
         {"title bar", 100, 34, titleBar},
         {"title bar last row", 100, 52, titleBar},
         {"dark rule", 100, 53, dark},
         {"light client area", 100, 54, light},
         {"client area corner", 196, 146, light},
     }},
    {"panel",
     drawPanel,
     {
         {"dark outline", 100, 30, dark},
         {"dark outline, bottom-right corner", 200, 150, dark},
         {"dark grey top edge", 100, 31, 8},
         {"dark grey left edge", 41, 100, 8},
         {"light ring", 100, 32, light},
         {"light ring right", 199, 100, light},
         {"light ring bottom", 100, 149, light},
         {"dark face", 100, 100, dark},
         {"face's bottom row redrawn dark grey", 100, 148, 8},
         {"face's right column redrawn dark grey", 198, 100, 8},
         {"face's top-left", 43, 33, dark},
     }},
};

TEST(Frames, PixelsFixedByTheStepTables)
{
    for (const ShapeCase& shape : shapes) {
        prepareScreen();
        // Style 1 is the one that makes the frame and bevel windows draw; the panel ignores it.
        shape.draw(1);
        for (const PixelCase& c : shape.pixels)
            EXPECT_EQ(pixel(c.x, c.y), c.colour) << shape.what << ": " << c.why;
    }
}

// Both edges are inclusive, so the rectangle is 200 - 40 + 1 = 161 wide and 150 - 30 + 1 = 121
// high. The first count finds gaps inside it; with that at zero, the second can only fail through
// a pixel painted outside. Both rely on no shape using the background colour.
TEST(Frames, PaintEveryPixelOfTheRectangleAndNothingOutside)
{
    for (const ShapeCase& shape : shapes) {
        prepareScreen();
        shape.draw(1);
        EXPECT_EQ(backgroundPixelsIn(40, 30, 200, 150), 0) << shape.what;
        EXPECT_EQ(backgroundPixelsIn(0, 0, 639, 479), 640 * 480 - 161 * 121) << shape.what;
    }
}

// 0.5 guards against rounding or truncating the style. The sunken panel is left out because it
// draws without one.
TEST(Frames, StylesOtherThanOneDrawNothing)
{
    for (const float style : {0.0f, 2.0f, 3.0f, 0.5f}) {
        for (void (*draw)(float) : {drawFrame, drawBevel}) {
            prepareScreen();
            draw(style);
            EXPECT_EQ(backgroundPixelsIn(0, 0, 639, 479), 640 * 480) << style;
        }
    }
}

// The final window covers 395 - 101 + 1 = 295 columns and 196 - 100 + 1 = 97 rows. The slow bottom
// step matters: 276 widths from 120 to 395 at 0.26 each add only 71.76, reaching about 191.76, so
// the exact final drawing has to bring the bottom to 196.
TEST(GrowOpenWindow, EndsAtTheFinalSizeAndNeverReachesPastIt)
{
    prepareScreen();
    toolkit::growOpenWindow(toolkit::WindowKind::frame, 101, 100, 120, 395, 120, 0.26f, 196, 1);
    EXPECT_EQ(backgroundPixelsIn(101, 100, 395, 196), 0);
    EXPECT_EQ(backgroundPixelsIn(0, 0, 639, 479), 640 * 480 - 295 * 97);
    EXPECT_EQ(pixel(395, 196), 0);
    EXPECT_EQ(pixel(200, 150), 15);
}

// 351 drawings from a bottom of 50 in steps of 1 end at 401, one row below the final window:
// the last growing drawing's black bottom line stays under the exact final one.
TEST(GrowOpenWindow, BottomEdgeIsAccumulatedBeforeEachDrawing)
{
    prepareScreen();
    toolkit::growOpenWindow(toolkit::WindowKind::bevel, 30, 40, 50, 400, 50, 1, 400, 1);
    EXPECT_EQ(pixel(200, 401), 0);
    // Row 400 is the final window's own black bottom line and row 399 the dark grey one above it.
    // Row 402 and column 401 stay background: the overshoot is a single row, and the width does
    // not overshoot at all.
    EXPECT_EQ(pixel(200, 400), 0);
    EXPECT_EQ(pixel(200, 402), backgroundColour);
    EXPECT_EQ(pixel(401, 200), backgroundColour);
    EXPECT_EQ(pixel(200, 399), 8);
}

} // namespace
