// Lines, boxes, filled boxes and single pixels, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/machine.h"
#include "platform/screen/pixels.h"
#include "platform/screen/screen.h"
#include "tests/platform/screen/screen_area.h"

namespace {

using Picture = std::vector<std::string>;
using screentest::area;

// The reset leaves the machine in text mode, where drawing does nothing, so a graphics mode has to
// be set before each test. Mode 13 gives 320 by 200 blank pixels.
struct ScreenLinesTest : ::testing::Test {
    void SetUp() override
    {
        pc::resetMachine();
        pc::setMode(13);
    }
};

TEST_F(ScreenLinesTest, LinePixelsBothEndsIncluded)
{
    // In the sloped cases a half-way point goes towards the right-hand end. From (0,0) to (4,2)
    // the line passes (1, 0.5) and takes row 1; from (0,3) to (6,0) it passes (1, 2.5) and takes
    // row 2.
    const struct {
        double x1, y1, x2, y2;
        Picture expected; // the area (0,0)-(6,3)
    } cases[] = {
        {1, 1, 5, 1, {".......", ".11111.", ".......", "......."}},
        {4, 0, 4, 3, {"....1..", "....1..", "....1..", "....1.."}},
        {0, 0, 3, 3, {"1......", ".1.....", "..1....", "...1..."}},
        {6, 0, 3, 3, {"......1", ".....1.", "....1..", "...1..."}},
        // Half-way points fall the same way whichever end is given first.
        {0, 0, 4, 2, {"1......", ".11....", "...11..", "......."}},
        {4, 2, 0, 0, {"1......", ".11....", "...11..", "......."}},
        {0, 3, 6, 0, {".....11", "...11..", ".11....", "1......"}},
        {2.5, 1.5, 2.5, 1.5, {".......", ".......", "..1....", "......."}}, // halves to even
        {3.5, 0.49, 5.49, 0.5, {"....11.", ".......", ".......", "......."}},
    };
    for (const auto& c : cases) {
        pc::clearScreen();
        pc::drawLine(c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_EQ(area(0, 0, 7, 4), c.expected)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        // The picture covers only 7 by 4 pixels, so the marks in it are counted and compared with
        // the count over the whole screen. A stray pixel elsewhere makes the two differ.
        EXPECT_EQ(screentest::countPixels(1), [&] {
            long n = 0;
            for (const auto& row : c.expected)
                n += std::count(row.begin(), row.end(), '1');
            return n;
        }()) << "nothing drawn outside the area";
    }
}

TEST_F(ScreenLinesTest, LineAndItsReverseGiveTheSamePixels)
{
    // The set mixes steep, shallow, diagonal and level lines, so that both x and y get to be the
    // longer direction.
    const int lines[][4] = {{3, 7, 250, 190}, {300, 2, 17, 150},   {10, 10, 11, 199},
                            {0, 5, 319, 6},   {160, 100, 40, 100}, {5, 195, 195, 5}};
    for (const auto& l : lines) {
        pc::clearScreen();
        pc::drawLine(l[0], l[1], l[2], l[3], 9);
        // This has to be a copy, because the clear and the second line overwrite the screen's own
        // pixels.
        const std::vector<std::uint8_t> forward = pc::screen().pixels;
        pc::clearScreen();
        pc::drawLine(l[2], l[3], l[0], l[1], 9);
        EXPECT_EQ(pc::screen().pixels, forward)
            << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
        EXPECT_EQ(pc::readPixel(l[0], l[1]), 9);
        EXPECT_EQ(pc::readPixel(l[2], l[3]), 9);
    }
}

TEST_F(ScreenLinesTest, LinesAreClippedToTheScreen)
{
    // The line runs along the diagonal, so of its 13 pixels only (0,0), (1,1) and (2,2) are on the
    // screen.
    pc::drawLine(-10, -10, 2, 2, 3);
    EXPECT_EQ(area(0, 0, 4, 4), (Picture{"3...", ".3..", "..3.", "...."}));
    EXPECT_EQ(screentest::countPixels(3), 3);
    // Far-off ends: only the on-screen part is walked, and it lies where the whole line does.
    pc::clearScreen();
    pc::drawLine(-1e9, 100, 1e9, 100, 4);
    EXPECT_EQ(screentest::countPixels(4), 320);
    EXPECT_EQ(pc::readPixel(0, 100), 4);
    EXPECT_EQ(pc::readPixel(319, 100), 4);
    pc::clearScreen();
    pc::drawLine(400, 0, 500, 199, 5); // wholly off the screen
    EXPECT_EQ(screentest::countPixels(5), 0);
}

TEST_F(ScreenLinesTest, PenStandsAtTheSecondPoint)
{
    pc::drawLine(1, 1, 3, 1, 2);
    // The first line leaves the pen at (3, 1). This one starts on that very pixel and paints it
    // over, which is why the row reads 226 and not 222.
    pc::drawLineFromPen(3, 3, 6);
    EXPECT_EQ(area(0, 0, 5, 4), (Picture{".....", ".226.", "...6.", "...6."}));
    pc::fillBox(0, 0, 1, 1, 7);
    pc::drawLineFromPen(1, 3, 8); // from (1, 1), the filled box's second corner
    EXPECT_EQ(area(0, 0, 2, 4), (Picture{"77", "78", ".8", ".8"}));
}

TEST_F(ScreenLinesTest, BoxesInEitherCornerOrderAndClipped)
{
    const Picture outline = {"......", ".4444.", ".4..4.", ".4..4.", ".4444.", "......"};
    const Picture filled = {"......", ".4444.", ".4444.", ".4444.", ".4444.", "......"};
    // The same box named by each pair of opposite corners, in both orders.
    const double corners[][4] = {{1, 1, 4, 4}, {4, 4, 1, 1}, {1, 4, 4, 1}, {4, 1, 1, 4}};
    for (const auto& c : corners) {
        pc::clearScreen();
        pc::drawBox(c[0], c[1], c[2], c[3], 4);
        EXPECT_EQ(area(0, 0, 6, 6), outline) << c[0] << "," << c[1];
        pc::clearScreen();
        pc::fillBox(c[0], c[1], c[2], c[3], 4);
        EXPECT_EQ(area(0, 0, 6, 6), filled) << c[0] << "," << c[1];
    }
    // A box across the top-left corner: only its right and bottom sides are on the screen.
    pc::clearScreen();
    pc::drawBox(-2, -2, 2, 2, 5);
    EXPECT_EQ(area(0, 0, 4, 4), (Picture{"..5.", "..5.", "555.", "...."}));
    pc::clearScreen();
    // Only columns 318 and 319 and rows 198 and 199 are on the screen, which makes four pixels.
    pc::fillBox(318, 198, 330, 230, 6);
    EXPECT_EQ(screentest::countPixels(6), 4);
    pc::clearScreen();
    pc::drawBox(2, 2, 2, 2, 7); // one pixel
    EXPECT_EQ(screentest::countPixels(7), 1);
}

TEST_F(ScreenLinesTest, PixelsOffTheScreenAreIgnoredAndReadAsMinusOne)
{
    // Coordinates are rounded before the bounds are checked: -0.4 becomes 0 and is on the screen,
    // 318.5 goes to the even 318, and 319.5 goes to 320, which is off it.
    const struct {
        double x, y;
        int read;
    } cases[] = {{0, 0, 9},    {319, 199, 9}, {-1, 0, -1},    {320, 5, -1},
                 {5, 200, -1}, {-0.4, 0, 9},  {319.5, 0, -1}, {318.5, 0, 9}};
    for (const auto& c : cases) {
        pc::clearScreen();
        pc::setPixel(c.x, c.y, 9);
        EXPECT_EQ(pc::readPixel(c.x, c.y), c.read) << c.x << "," << c.y;
        // The count catches a write that wraps: in a flat array of rows, column 320 of row 5 would
        // be column 0 of row 6.
        EXPECT_EQ(screentest::countPixels(9), c.read == 9 ? 1 : 0);
    }
}

TEST_F(ScreenLinesTest, DrawingCallsSpendTheirCost)
{
    using namespace pc::cost;
    // The outline of a 10 by 10 box has 36 pixels, as its corners are charged once. The filled box
    // is 15 columns wide but pays for the 10 on the screen, so 100 pixels. The mode switch stands
    // last because it changes the mode for whatever follows.
    const struct {
        const char* name;
        void (*draw)();
        std::uint64_t expectedNs;
    } cases[] = {
        {"line", [] { pc::drawLine(0, 0, 9, 0, 1); }, drawCallNs + 10 * drawPixelNs},
        {"box", [] { pc::drawBox(0, 0, 9, 9, 1); }, drawCallNs + 36 * drawPixelNs},
        {"filled box", [] { pc::fillBox(-5, 0, 9, 9, 1); }, drawCallNs + 100 * drawPixelNs},
        {"pixel", [] { pc::setPixel(5, 5, 1); }, pixelCallNs},
        {"clear", [] { pc::clearScreen(); }, clearScreenNs},
        {"mode", [] { pc::setMode(12); }, clearScreenNs},
    };
    for (const auto& c : cases) {
        // Only the difference is compared, since setting up the test has already spent time.
        const std::uint64_t before = pc::nowNs();
        c.draw();
        EXPECT_EQ(pc::nowNs() - before, c.expectedNs) << c.name;
    }
}

// A coordinate as a program passes it, and the whole pixel expected for it.
struct CoordinateCase {
    double value;
    long long pixel;
};

TEST(PixelCoordinate, NearestWithHalvesToEvenAndFarValuesPulledIn)
{
    // The limit is 2 to the 28th, 268435456, on either side. The value half a pixel below it
    // rounds to the even neighbour, which is the limit itself. NaN has no nearest pixel and gives
    // the lower limit.
    const CoordinateCase cases[] = {
        {0.5, 0},          {1.5, 2},
        {2.5, 2},          {-0.5, 0},
        {-1.5, -2},        {0.49999, 0},
        {638.6, 639},      {-0.0, 0},
        {1e300, 1 << 28},  {-1e300, -(1 << 28)},
        {NAN, -(1 << 28)}, {268435455.5, 1 << 28},
    };
    for (const CoordinateCase& c : cases)
        EXPECT_EQ(pc::pixelCoordinate(c.value), c.pixel) << c.value;
}

} // namespace
