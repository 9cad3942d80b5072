// The window's surface shows the frame stretched with nearest sampling, and after a change it
// is drawn again only over the part of the picture that shows the changed pixels: that part
// must be drawn as a whole stretch of the new frame would draw it, and stay small.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/window/view/stretch.h"

namespace {

struct Buffer {
    int widthPx, heightPx;
    std::vector<std::uint32_t> pixels;
    Buffer(int w, int h) : widthPx(w), heightPx(h), pixels(static_cast<std::size_t>(w * h), 0) {}
    pc::PixelTarget target() { return {pixels.data(), widthPx}; }
    std::uint32_t at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y * widthPx + x)];
    }
};

// Every pixel different and none 0, so any pixel taken from the wrong place shows, and so
// does one drawn outside the picture.
pc::Frame numberedFrame(int widthPx, int heightPx)
{
    pc::Frame frame{widthPx, heightPx, {}};
    for (int i = 0; i < widthPx * heightPx; ++i)
        frame.rgb.push_back(static_cast<std::uint32_t>(i + 1));
    return frame;
}

struct Stretch {
    int frameWidthPx, frameHeightPx;
    pc::PictureRect picture;
    int bufferWidthPx, bufferHeightPx;
};
const Stretch stretches[] = {
    {640, 480, {0, 0, 640, 480}, 640, 480},        // scale 1: pixel for pixel
    {320, 200, {0, 0, 640, 480}, 640, 480},        // 2 by 2.4
    {640, 400, {0, 0, 640, 480}, 640, 480},        // text mode's 400 lines in 480
    {320, 200, {80, 0, 640, 480}, 800, 480},       // black bars left and right
    {320, 200, {0, 0, 1280, 960}, 1280, 960},      // scale 2
    {640, 480, {10, 20, 320, 240}, 400, 300},      // a window smaller than the frame
    {320, 200, {320, 40, 1280, 1000}, 1920, 1080}, // sharp: 4 by 5
};

TEST(Stretch, EachPixelTakesTheFramePixelUnderItsCentre)
{
    for (const Stretch& s : stretches) {
        const pc::Frame frame = numberedFrame(s.frameWidthPx, s.frameHeightPx);
        Buffer buffer(s.bufferWidthPx, s.bufferHeightPx);
        pc::stretchInto(frame, s.picture, s.picture, buffer.target());
        for (int y = 0; y < s.picture.heightPx; ++y) {
            const int rowPx = (2 * y + 1) * s.frameHeightPx / (2 * s.picture.heightPx);
            for (int x = 0; x < s.picture.widthPx; ++x) {
                const int colPx = (2 * x + 1) * s.frameWidthPx / (2 * s.picture.widthPx);
                ASSERT_EQ(buffer.at(s.picture.xPx + x, s.picture.yPx + y),
                          frame.rgb[static_cast<std::size_t>(rowPx * s.frameWidthPx + colPx)])
                    << s.frameWidthPx << "x" << s.frameHeightPx << " in " << s.picture.widthPx
                    << "x" << s.picture.heightPx << " at " << x << "," << y;
            }
        }
        if (s.picture.xPx > 0 || s.picture.yPx > 0) {
            EXPECT_EQ(buffer.at(0, 0), 0u) << "drawn outside the picture";
        }
    }
}

TEST(Stretch, TheChangedPartAloneDrawsWhatTheWholeWould)
{
    struct Change {
        pc::RowBand rows, columns;
    } const changes[] = {
        {{0, 0}, {0, 0}},        // the first pixel
        {{7, 9}, {30, 31}},      // a few inside
        {{12, 199}, {319, 319}}, // the last column, down to the last row of a 320x200 frame
        {{100, 100}, {0, 319}},  // one whole row
    };
    for (const Stretch& s : stretches) {
        for (const Change& c : changes) {
            pc::Frame frame = numberedFrame(s.frameWidthPx, s.frameHeightPx);
            Buffer shown(s.bufferWidthPx, s.bufferHeightPx);
            pc::stretchInto(frame, s.picture, s.picture, shown.target());
            for (int y = c.rows.firstPx; y <= c.rows.lastPx; ++y)
                for (int x = c.columns.firstPx; x <= c.columns.lastPx; ++x)
                    frame.rgb[static_cast<std::size_t>(y * s.frameWidthPx + x)] += 1'000'000;
            const pc::PictureRect area =
                pc::stretchedArea(s.picture, s.frameWidthPx, s.frameHeightPx, c.rows, c.columns);
            pc::stretchInto(frame, s.picture, area, shown.target());
            Buffer whole(s.bufferWidthPx, s.bufferHeightPx);
            pc::stretchInto(frame, s.picture, s.picture, whole.target());
            EXPECT_EQ(shown.pixels, whole.pixels)
                << s.frameWidthPx << "x" << s.frameHeightPx << " in " << s.picture.widthPx << "x"
                << s.picture.heightPx << ", rows " << c.rows.firstPx << "-" << c.rows.lastPx;
            // No larger than the changed pixels' own share of the picture, and a pixel more.
            const int widestPx =
                (c.columns.lastPx - c.columns.firstPx + 1) * s.picture.widthPx / s.frameWidthPx + 2;
            const int tallestPx =
                (c.rows.lastPx - c.rows.firstPx + 1) * s.picture.heightPx / s.frameHeightPx + 2;
            EXPECT_LE(area.widthPx, widestPx);
            EXPECT_LE(area.heightPx, tallestPx);
        }
    }
}

TEST(Stretch, AWholeScaleGivesEveryPixelTheSameSize)
{
    struct Case {
        int frameWidthPx, frameHeightPx, across, down;
    } const cases[] = {
        {320, 200, 4, 5},
        {640, 480, 2, 2},
        {320, 200, 13, 3},
        {640, 4, 11, 1}, // a step rounded down would fall a place short a third of the way in
    };
    for (const Case& c : cases) {
        const pc::Frame frame = numberedFrame(c.frameWidthPx, c.frameHeightPx);
        const pc::PictureRect picture{0, 0, c.frameWidthPx * c.across, c.frameHeightPx * c.down};
        Buffer buffer(picture.widthPx, picture.heightPx);
        pc::stretchInto(frame, picture, picture, buffer.target());
        for (int y = 0; y < picture.heightPx; ++y)
            for (int x = 0; x < picture.widthPx; ++x)
                ASSERT_EQ(buffer.at(x, y), frame.rgb[static_cast<std::size_t>(
                                               (y / c.down) * c.frameWidthPx + x / c.across)])
                    << c.frameWidthPx << "x" << c.frameHeightPx << " at " << c.across << " by "
                    << c.down << ", " << x << "," << y;
    }
}

TEST(Stretch, NothingChangedIsNoArea)
{
    const pc::PictureRect area = pc::stretchedArea({0, 0, 640, 480}, 320, 200, {}, {0, 5});
    EXPECT_EQ(area.widthPx * area.heightPx, 0);
}

} // namespace
