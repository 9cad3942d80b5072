#include <gtest/gtest.h>

#include "platform/backend/window/picture.h"

namespace {

TEST(Picture, LargestCentredFourByThree)
{
    struct Case {
        int widthPx, heightPx;
        pc::PictureRect picture;
    } const cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {800, 480, {80, 0, 640, 480}}, // bars left and right
        {640, 600, {0, 60, 640, 480}}, // bars above and below
        {1920, 1080, {240, 0, 1440, 1080}},
        {641, 481, {0, 0, 641, 480}}, // odd sizes round down, stay inside
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::fitPicture(c.widthPx, c.heightPx), c.picture)
            << c.widthPx << "x" << c.heightPx;
}

TEST(Picture, WindowPointsBecomeModePixels)
{
    const pc::PictureRect barsAside{80, 0, 640, 480};
    struct Case {
        int frameWidthPx, frameHeightPx, windowX, windowY;
        pc::ModePoint at;
    } const cases[] = {
        {320, 200, 80, 0, {0, 0}},        // top-left corner of the picture
        {320, 200, 719, 479, {319, 199}}, // bottom-right corner
        {320, 200, 400, 240, {160, 100}}, // centre
        {320, 200, 81, 2, {0, 0}},        // one 320x200 pixel is 2 by 2.4 window pixels
        {320, 200, 82, 3, {1, 1}},
        {320, 200, 10, 300, {0, 125}},    // on the left bar: held at the edge
        {320, 200, 799, 479, {319, 199}}, // on the right bar
        {640, 400, 80, 479, {0, 399}},    // text mode's 400 lines in 480
        {640, 480, 500, 300, {420, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            pc::windowToMode(barsAside, c.frameWidthPx, c.frameHeightPx, c.windowX, c.windowY),
            c.at)
            << c.frameWidthPx << "x" << c.frameHeightPx << " at " << c.windowX << "," << c.windowY;
}

TEST(Picture, ScaleFitsTheDisplay)
{
    EXPECT_EQ(pc::pickScale(1920, 1080), 1); // 1280x960 would not fit under the panels
    EXPECT_EQ(pc::pickScale(2560, 1440), 2);
    EXPECT_EQ(pc::pickScale(3840, 2160), 3);
    EXPECT_EQ(pc::pickScale(800, 600), 1);
    EXPECT_EQ(pc::pickScale(320, 200), 1); // never below 1
}

TEST(Picture, AskedScaleIsReducedToFitTheDisplay)
{
    const struct {
        int askedScale, displayWidthPx, displayHeightPx;
        pc::WindowSize size;
    } cases[] = {
        {2, 3840, 2160, {1280, 960, false}}, // fits: as asked
        {3, 1600, 1200, {1280, 960, true}},  // 1920x1440 would put the title bar off screen
        {16, 1920, 1080, {640, 480, true}},
        {0, 2560, 1440, {1280, 960, false}}, // not asked: the largest that fits, said nowhere
        {1, 600, 400, {453, 339, true}},     // smaller than 640x480: the largest 4:3 that fits
        {0, 600, 400, {453, 339, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pc::pickWindowSize(c.askedScale, c.displayWidthPx, c.displayHeightPx), c.size)
            << c.askedScale << " on " << c.displayWidthPx << "x" << c.displayHeightPx;
}

} // namespace
