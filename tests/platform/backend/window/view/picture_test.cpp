#include <gtest/gtest.h>

#include "platform/backend/window/view/picture.h"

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

TEST(Picture, SharpScaleNearestToFourByThree)
{
    struct Case {
        int windowWidthPx, windowHeightPx, frameWidthPx, frameHeightPx;
        pc::ScalePair pair;
    } const cases[] = {
        {1280, 960, 640, 480, {2, 2}},  // 1 by 1 is as square: the larger
        {1000, 700, 640, 480, {1, 1}},  // the only pair that fits
        {1920, 1080, 640, 480, {2, 2}}, // 3 across fits, but not 3 down
        {1920, 1080, 320, 200, {4, 5}}, // 1.25, nearest to 1.2 with at most 5 down
        {2560, 1440, 320, 200, {5, 6}}, // 1.2 itself, though 8 by 7 fits
        {1280, 800, 320, 200, {3, 4}},  // 1.33 is nearer than 4 by 4's 1
        {640, 480, 320, 200, {2, 2}},   // 1 by 1 and 2 by 2 tie: the larger
        {1920, 1080, 640, 400, {2, 2}}, // text: 1 is nearest to 1.2 with at most 2 down
        {600, 300, 300, 300, {2, 1}},   // 1 and 0.5 are as far from 0.75: the larger
        {600, 450, 640, 480, {0, 0}},   // smaller than the frame: none
        {1280, 1040, 320, 200, {4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            pc::pickSharpScale(c.windowWidthPx, c.windowHeightPx, c.frameWidthPx, c.frameHeightPx),
            c.pair)
            << c.frameWidthPx << "x" << c.frameHeightPx << " in " << c.windowWidthPx << "x"
            << c.windowHeightPx;
}

TEST(Picture, SharpByDefaultInAWindowTwiceTheMode)
{
    using pc::Scaling;
    struct Case {
        Scaling asked;
        int windowWidthPx, windowHeightPx, frameWidthPx, frameHeightPx;
        Scaling scaling;
    } const cases[] = {
        {Scaling::byWindowSize, 1280, 960, 640, 480, Scaling::sharp},
        {Scaling::byWindowSize, 1279, 960, 640, 480, Scaling::fill},
        {Scaling::byWindowSize, 1280, 959, 640, 480, Scaling::fill},
        {Scaling::byWindowSize, 640, 400, 320, 200, Scaling::sharp},
        {Scaling::byWindowSize, 640, 480, 640, 400, Scaling::fill},
        {Scaling::byWindowSize, 1280, 800, 640, 400, Scaling::sharp},
        {Scaling::sharp, 800, 600, 640, 480, Scaling::sharp},
        {Scaling::fill, 4000, 4000, 320, 200, Scaling::fill},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::scalingFor(c.asked, c.windowWidthPx, c.windowHeightPx, c.frameWidthPx,
                                 c.frameHeightPx),
                  c.scaling)
            << c.frameWidthPx << "x" << c.frameHeightPx << " in " << c.windowWidthPx << "x"
            << c.windowHeightPx;
}

TEST(Picture, SharpPictureIsCentredOrFilledWhereItCannotFit)
{
    using pc::Scaling;
    struct Case {
        Scaling asked;
        int windowWidthPx, windowHeightPx, frameWidthPx, frameHeightPx;
        pc::PictureRect picture;
    } const cases[] = {
        {Scaling::byWindowSize, 640, 480, 320, 200, {0, 40, 640, 400}},
        {Scaling::fill, 640, 480, 320, 200, {0, 0, 640, 480}},
        {Scaling::byWindowSize, 1920, 1080, 640, 480, {320, 60, 1280, 960}},
        {Scaling::sharp, 1000, 700, 640, 480, {180, 110, 640, 480}},
        {Scaling::byWindowSize, 1000, 700, 640, 480, {33, 0, 933, 700}},
        {Scaling::sharp, 600, 450, 640, 480, {0, 0, 600, 450}}, // too small: filled
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::placePicture(c.asked, c.windowWidthPx, c.windowHeightPx, c.frameWidthPx,
                                   c.frameHeightPx),
                  c.picture)
            << c.frameWidthPx << "x" << c.frameHeightPx << " in " << c.windowWidthPx << "x"
            << c.windowHeightPx;
}

TEST(Picture, SharpWindowPointsBecomeModePixels)
{
    // 320x200 at 4 by 5 in 1920x1080: 1280x1000 from (320, 40).
    const pc::PictureRect sharp = pc::placePicture(pc::Scaling::sharp, 1920, 1080, 320, 200);
    ASSERT_EQ(sharp, (pc::PictureRect{320, 40, 1280, 1000}));
    struct Case {
        int windowX, windowY;
        pc::ModePoint at;
    } const cases[] = {
        {320, 40, {0, 0}}, {323, 44, {0, 0}}, // one PC pixel is 4 by 5
        {324, 45, {1, 1}}, {1599, 1039, {319, 199}}, {963, 539, {160, 99}}, {964, 540, {161, 100}},
        {0, 0, {0, 0}},    {1919, 1079, {319, 199}}, // on the bars: held at the edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::windowToMode(sharp, 320, 200, c.windowX, c.windowY), c.at)
            << c.windowX << "," << c.windowY;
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
