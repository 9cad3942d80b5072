// Flood fill, circles and block copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/failure.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "tests/platform/screen/screen_area.h"

namespace {

using Picture = std::vector<std::string>;
using screentest::area;

struct ScreenShapesTest : ::testing::Test {
    void SetUp() override
    {
        pc::resetMachine();
        pc::setMode(13);
    }
};

// Paints a picture at (0, 0) with the marks of screen_area.h.
void paint(const Picture& picture)
{
    for (int y = 0; y < static_cast<int>(picture.size()); ++y)
        for (int x = 0; x < static_cast<int>(picture[static_cast<std::size_t>(y)].size()); ++x) {
            const char mark = picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            pc::setPixel(x, y, mark == '.' ? 0 : mark <= '9' ? mark - '0' : mark - 'a' + 10);
        }
}

TEST_F(ScreenShapesTest, FloodFillFollowsTheMazeAndStopsAtItsWalls)
{
    // A walled maze; the corridor touches the pocket at the bottom only diagonally, at
    // (7, 3) and (6, 4), which a 4-connected fill must not cross.
    // clang-format off
    const Picture maze = {
        "ffffffffff",
        "f....f...f",
        "f.ff...f.f",
        "f.f..ff..f",
        "f.f.f..fff",
        "f...f.f..f",
        "ffffffffff",
    };
    const Picture filled = {
        "ffffffffff",
        "f3333f333f",
        "f3ff333f3f",
        "f3f33ff33f",
        "f3f3f..fff",
        "f333f.f..f",
        "ffffffffff",
    };
    // clang-format on
    paint(maze);
    pc::floodFill(1, 1, 3, 15);
    EXPECT_EQ(area(0, 0, 10, 7), filled);
    EXPECT_EQ(screentest::countPixels(3), 22);
}

TEST_F(ScreenShapesTest, FloodFillGoesOverEveryColourButTheBorder)
{
    // Inside a border of 15: a wall already of the fill colour 4 and specks of 2. The fill
    // must pass through the 4 wall to reach the right-hand room, and paint the specks.
    // clang-format off
    const Picture before = {
        "fffffffff",
        "f...4.2.f",
        "f.2.4...f",
        "f...4..2f",
        "fffffffff",
        ".........",
    };
    const Picture after = {
        "fffffffff",
        "f4444444f",
        "f4444444f",
        "f4444444f",
        "fffffffff",
        ".........",
    };
    // clang-format on
    paint(before);
    pc::floodFill(2, 1, 4, 15);
    EXPECT_EQ(area(0, 0, 9, 6), after);
    // Border and fill the same: the usual case, a region bounded by its own colour.
    pc::clearScreen();
    paint({"...5....", "..5.5...", ".5...5..", "..5.5...", "...5...."});
    pc::floodFill(3, 2, 5, 5);
    EXPECT_EQ(area(0, 0, 8, 5),
              (Picture{"...5....", "..555...", ".55555..", "..555...", "...5...."}));
}

TEST_F(ScreenShapesTest, FloodFillSeedOnTheBorderOrOffTheScreenDoesNothing)
{
    paint({"fff", "f.f", "fff"});
    const std::vector<std::uint8_t> before = pc::screen().pixels;
    pc::floodFill(0, 0, 4, 15);
    pc::floodFill(-1, 1, 4, 15);
    pc::floodFill(320, 1, 4, 15);
    EXPECT_EQ(pc::screen().pixels, before);
    // With no border on the screen the whole screen fills, however large.
    pc::setMode(12);
    pc::floodFill(320, 240, 9, 14);
    EXPECT_EQ(screentest::countPixels(9), 640 * 480);
}

TEST_F(ScreenShapesTest, CircleReachesItsRadiiAndIsSymmetricAndClosed)
{
    const struct {
        int mode;
        double radius;
        int rx, ry; // expected reach from the centre pixel
    } cases[] = {
        {12, 10, 10, 10}, {12, 37.4, 37, 37}, {13, 12, 12, 10}, {13, 60, 60, 50}, {13, 3, 3, 2}};
    for (const auto& c : cases) {
        pc::setMode(c.mode);
        const int cx = 100, cy = 90;
        pc::drawCircle(cx, cy, c.radius, 2);
        const std::string name =
            "mode " + std::to_string(c.mode) + " r " + std::to_string(c.radius);
        EXPECT_EQ(pc::readPixel(cx + c.rx, cy), 2) << name;
        EXPECT_EQ(pc::readPixel(cx - c.rx, cy), 2) << name;
        EXPECT_EQ(pc::readPixel(cx, cy - c.ry), 2) << name;
        EXPECT_EQ(pc::readPixel(cx, cy + c.ry), 2) << name;
        EXPECT_EQ(pc::readPixel(cx + c.rx + 1, cy), 0) << name;
        EXPECT_EQ(pc::readPixel(cx, cy - c.ry - 1), 0) << name;
        for (int dy = -c.ry - 1; dy <= c.ry + 1; ++dy)
            for (int dx = -c.rx - 1; dx <= c.rx + 1; ++dx) {
                const int here = pc::readPixel(cx + dx, cy + dy);
                ASSERT_EQ(here, pc::readPixel(cx - dx, cy + dy))
                    << name << " dx " << dx << " dy " << dy;
                ASSERT_EQ(here, pc::readPixel(cx + dx, cy - dy))
                    << name << " dx " << dx << " dy " << dy;
            }
        // Closed: a fill from the centre stays inside.
        pc::floodFill(cx, cy, 7, 2);
        EXPECT_EQ(pc::readPixel(0, 0), 0) << name;
        EXPECT_EQ(pc::readPixel(cx, cy), 7) << name;
        EXPECT_EQ(pc::screen().penX, cx);
    }
}

TEST_F(ScreenShapesTest, BlockRoundTripAndBounds)
{
    paint({"123", "456", "78f"});
    const pc::Block block = pc::getBlock(2, 2, 0, 0);
    EXPECT_EQ(block.widthPx, 3);
    EXPECT_EQ(block.heightPx, 3);
    pc::putBlock(10, 20, block);
    EXPECT_EQ(area(10, 20, 3, 3), (Picture{"123", "456", "78f"}));
    EXPECT_EQ(area(9, 19, 5, 1), (Picture{"....."}));
    // Put over the right edge: the part on the screen, nothing wraps onto the next row.
    pc::putBlock(318, 0, block);
    EXPECT_EQ(area(318, 0, 2, 3), (Picture{"12", "45", "78"}));
    EXPECT_EQ(area(0, 1, 1, 2), (Picture{"4", "7"}));
    for (const auto& r : {std::vector<double>{0, 0, 320, 10}, std::vector<double>{-1, 0, 5, 5},
                          std::vector<double>{0, 0, 5, 200}}) {
        try {
            pc::getBlock(r[0], r[1], r[2], r[3]);
            ADD_FAILURE() << "no failure for " << r[2] << "," << r[3];
        } catch (const pc::Failure& failure) {
            EXPECT_STREQ(failure.what(), "Illegal function call");
        }
    }
}

} // namespace
