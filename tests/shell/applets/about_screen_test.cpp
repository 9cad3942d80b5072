// The about screen: its map table, the smoothing pass, the melt, the skip flag and the whole
// picture before the melt against a reviewed dump.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/dos/system.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "shell/applets/about_map.h"
#include "shell/applets/about_screen.h"
#include "tests/harness/session.h"
#include "toolkit/big_font.h"

namespace {

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

struct MapSections {
    std::vector<std::vector<Point>> polylines;
    std::vector<Point> fills, set, cleared;
    std::size_t numbersRead = 0;
};

// Reads the table the way the about screen does, keeping every point.
MapSections readMapTable()
{
    MapSections map;
    std::size_t at = 0;
    auto next = [&] { return applets::aboutMapValues.at(at++); };
    for (bool more = true; more;) {
        std::vector<Point> line{{next(), next()}, {next(), next()}};
        for (;;) {
            const int x = next(), y = next();
            if (x == -1 || x == -2) {
                more = x == -1;
                break;
            }
            line.push_back({x, y});
        }
        map.polylines.push_back(line);
    }
    for (int x = next(), y = next(); x != -3; x = next(), y = next())
        map.fills.push_back({x, y});
    for (auto* section : {&map.set, &map.cleared}) {
        for (int x = next(), y = next(); x != -4 && x != -5; x = next(), y = next())
            section->push_back({x, y});
    }
    map.numbersRead = at;
    return map;
}

std::vector<Point> pointsOf(std::initializer_list<int> numbers)
{
    std::vector<Point> points;
    for (auto it = numbers.begin(); it != numbers.end(); it += 2)
        points.push_back({*it, *(it + 1)});
    return points;
}

bool startsWith(const std::vector<Point>& line, const std::vector<Point>& head)
{
    return line.size() >= head.size() && std::equal(head.begin(), head.end(), line.begin());
}

bool endsWith(const std::vector<Point>& line, const std::vector<Point>& tail)
{
    return line.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), line.rbegin());
}

TEST(AboutMapTable, HasTheFourSectionsWithTheirCountsAndFixedNumbers)
{
    const MapSections map = readMapTable();
    EXPECT_EQ(map.numbersRead, 1804u);
    const std::vector<std::size_t> counts{156, 11, 10,  12, 5,  11, 24, 9,  16, 12, 43,
                                          5,   9,  245, 13, 14, 6,  10, 6,  14, 12, 12,
                                          11,  4,  30,  5,  6,  4,  18, 10, 12, 13, 17};
    ASSERT_EQ(map.polylines.size(), counts.size());
    std::size_t points = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const auto& line = map.polylines[i];
        EXPECT_EQ(line.size(), counts[i]) << "polyline " << i + 1;
        EXPECT_EQ(line.front(), line.back()) << "polyline " << i + 1 << " is not closed";
        for (const Point& p : line)
            EXPECT_TRUE(p.x >= 0 && p.x <= 319 && p.y >= 0 && p.y <= 199) << p.x << "," << p.y;
        points += line.size();
    }
    EXPECT_EQ(points, 785u);
    EXPECT_EQ(map.fills.size(), 43u);
    EXPECT_EQ(map.set.size(), 23u);
    EXPECT_TRUE(startsWith(map.polylines[0],
                           pointsOf({103, 196, 100, 196, 99, 184, 101, 166, 102, 155, 100, 152})));
    EXPECT_TRUE(endsWith(map.polylines[0], pointsOf({103, 189, 101, 195, 103, 196})));
    EXPECT_TRUE(
        startsWith(map.polylines[13], pointsOf({0, 0,  0, 50, 2, 51, 3, 53, 5, 53,  5,   57,
                                                4, 57, 3, 61, 0, 60, 0, 50, 0, 199, 319, 199})));
    EXPECT_TRUE(endsWith(map.polylines[13], pointsOf({319, 62, 319, 0, 0, 0})));
    EXPECT_TRUE(
        startsWith(map.fills, pointsOf({70, 100, 50, 40, 75, 37, 100, 10, 55, 25, 60, 27})));
    EXPECT_TRUE(startsWith(map.set, pointsOf({53, 26, 116, 47, 15, 76, 12, 78, 9, 79})));
    EXPECT_EQ(map.cleared,
              pointsOf({182, 69, 181, 69, 180, 68,  181, 68,  179, 67, 185, 163, 185, 162, 163, 85,
                        168, 75, 160, 75, 245, 132, 293, 107, 299, 74, 268, 125, 279, 138}));
    // The y of every end pair is -1 .. -5 as its x: the last four numbers close the table.
    EXPECT_EQ(applets::aboutMapValues[1802], -5);
    EXPECT_EQ(applets::aboutMapValues[1803], -5);
}

// A screen of one colour v, smoothed: (0, 0) sees four screen pixels and five -1 readings;
// (0, 1) is done before (1, 0), and both see (0, 0) already replaced.
TEST(AboutSmoothing, CountsOffScreenAsMinusOneWorksInPlaceColumnByColumn)
{
    struct Case {
        int colour;
        int at00, at01, at10;
    };
    // 4v - 5 over 9: 37 gives 15 (so 1), 38 gives 16 (kept). (0,1) = (-3 + at00 + 5v) / 9,
    // (1,0) = (-3 + at00 + at01 + 4v) / 9, each then 1 when 15 or less.
    const Case cases[] = {
        {200, 88, 120, 111}, {100, 43, 60, 55}, {38, 16, 22, 20}, {37, 1, 20, 18}, {20, 1, 1, 1},
    };
    for (const Case& c : cases) {
        pc::resetMachine();
        pc::setMode(13);
        pc::fillBox(0, 0, 319, 199, c.colour);
        applets::smoothAboutScreen();
        EXPECT_EQ(pc::readPixel(0, 0), c.at00) << c.colour;
        EXPECT_EQ(pc::readPixel(0, 1), c.at01) << c.colour;
        EXPECT_EQ(pc::readPixel(1, 0), c.at10) << c.colour;
    }
}

// Blocks slide straight down by one pixel: over a screen whose colour is the column number
// nothing may change; over one whose colour is the row number every pixel takes its own
// row's or the row above's colour, and the top row stays.
TEST(AboutMelt, MovesBlocksOnePixelStraightDown)
{
    pc::resetMachine();
    pc::setMode(13);
    pc::seedRandom(7);
    for (int x = 0; x < 320; ++x)
        pc::drawLine(x, 0, x, 199, x);
    const pc::Screen columns = pc::screen();
    applets::meltAboutScreen();
    EXPECT_EQ(pc::screen().pixels, columns.pixels);

    for (int y = 0; y < 200; ++y)
        pc::drawLine(0, y, 319, y, y);
    applets::meltAboutScreen();
    int moved = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int c = pc::readPixel(x, y);
            ASSERT_TRUE(c == y || (y > 0 && c < y)) << x << "," << y << " holds " << c;
            moved += c != y;
        }
    }
    EXPECT_GT(moved, 1000);
}

class AboutScreen : public ::testing::Test {
  protected:
    harness::Session session_; // a fresh PC in a temporary directory
    void SetUp() override { toolkit::captureBigFont(); }
};

TEST_F(AboutScreen, SkipFlagOneLeavesScreenAndModeAlone)
{
    pc::setMode(12);
    pc::fillBox(0, 0, 639, 479, 5);
    const pc::Screen before = pc::screen();
    applets::showAboutScreen(1);
    EXPECT_EQ(pc::screen(), before);
    for (int flag : {0, 2, -1}) {
        pc::setMode(12);
        applets::showAboutScreen(flag);
        EXPECT_EQ(pc::screen().mode, 13) << flag;
        EXPECT_EQ(pc::screen().palette[1], 1u) << flag; // red 1: the about palette is set
    }
}

TEST_F(AboutScreen, DrawsTheSameMapEachShowing)
{
    applets::drawAboutPicture();
    const pc::Screen first = pc::screen();
    applets::drawAboutPicture();
    EXPECT_EQ(pc::screen().pixels, first.pixels);
}

TEST_F(AboutScreen, PictureBeforeTheMeltMatchesItsReviewedDump)
{
    applets::drawAboutPicture();
    EXPECT_EQ(
        harness::compareWithReference(pc::screen(), "shell/applets/reference/about_picture.pgm"),
        "");
}

} // namespace
