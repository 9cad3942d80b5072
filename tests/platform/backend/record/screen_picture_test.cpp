// The recording's picture of the screen: palette indices wherever what is drawn over the
// screen and the border have entries to show them, RGB otherwise, and always what the
// screenshots show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/frames/render.h"
#include "platform/backend/record/screen_picture.h"
#include "platform/machine.h"
#include "platform/screen/changes.h"
#include "platform/screen/screen.h"

namespace {

// What the recording shows of the picture, widthPx x heightPx: each pixel of the frame as a
// square of the placement's scale from its corner, the border around it.
std::vector<std::uint32_t> shownRgb(const pc::RecordedPicture& picture, int widthPx, int heightPx)
{
    const pc::Placement& at = picture.placement;
    const std::uint32_t border = picture.indexed ? picture.palette[at.borderEntry] : 0;
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(widthPx * heightPx), border);
    for (int y = 0; y < heightPx; ++y)
        for (int x = 0; x < widthPx; ++x) {
            const int fromLeft = x - at.leftPx, fromTop = y - at.topPx;
            if (fromLeft < 0 || fromTop < 0 || fromLeft >= at.widthPx * at.scale ||
                fromTop >= at.heightPx * at.scale)
                continue;
            const auto source =
                static_cast<std::size_t>(fromTop / at.scale * at.widthPx + fromLeft / at.scale);
            rgb[static_cast<std::size_t>(y * widthPx + x)] =
                picture.indexed ? picture.palette[picture.indices[source]] : picture.rgb[source];
        }
    return rgb;
}

struct ScreenPictureTest : ::testing::Test {
    void SetUp() override
    {
        pc::resetMachine();
        pc::setMode(13);
        for (int i = 0; i < 320 * 200; ++i)
            pc::mutableScreen().pixels[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(i * 7 % 251);
        mouse.showCounter = 0;
        mouse.xPx = 100;
        mouse.yPx = 50;
    }
    pc::MouseState mouse;
    pc::ScreenPicture picture{320, 200};

    void expectShown()
    {
        const pc::Frame frame = pc::renderFrame(pc::screen(), mouse, true);
        EXPECT_EQ(shownRgb(picture.picture(), 320, 200), frame.rgb);
    }
};

TEST_F(ScreenPictureTest, GraphicsWithThePointerInThePalettesBlackAndWhiteAreIndices)
{
    ASSERT_TRUE(picture.update(pc::screen(), mouse, 0));
    EXPECT_TRUE(picture.picture().indexed);
    expectShown();
}

TEST_F(ScreenPictureTest, APaletteWithoutWhiteKeepsThePointerInRgbUntilItHides)
{
    ASSERT_TRUE(picture.update(pc::screen(), mouse, 0));
    for (int i = 0; i < 256; ++i)
        if (pc::paletteRgb(pc::screen().palette[static_cast<std::size_t>(i)]) == 0xFFFFFF)
            pc::setPaletteEntry(i, 0x3F0000);
    ASSERT_TRUE(picture.update(pc::screen(), mouse, 0));
    EXPECT_FALSE(picture.picture().indexed);
    expectShown();
    mouse.xPx = 200;
    ASSERT_TRUE(picture.update(pc::screen(), mouse, 0));
    expectShown();
    mouse.showCounter = -1;
    ASSERT_TRUE(picture.update(pc::screen(), mouse, 0));
    EXPECT_TRUE(picture.picture().indexed);
    expectShown();
}

// 320x200 doubled in 640x480: 40 rows of black above and below.
void expectDoubledAndCentred(pc::ScreenPicture& picture, const pc::MouseState& mouse)
{
    const pc::Frame frame = pc::renderFrame(pc::screen(), mouse, true);
    const std::vector<std::uint32_t> shown = shownRgb(picture.picture(), 640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inFrame = y >= 40 && y < 440;
            const std::uint32_t expected =
                inFrame ? frame.rgb[static_cast<std::size_t>((y - 40) / 2 * 320 + x / 2)] : 0;
            ASSERT_EQ(shown[static_cast<std::size_t>(y * 640 + x)], expected) << x << "," << y;
        }
}

TEST_F(ScreenPictureTest, ADoubledFrameHasItsBorderInTheBlackEntryWhileThereIsOne)
{
    pc::ScreenPicture doubled(640, 480);
    ASSERT_TRUE(doubled.update(pc::screen(), mouse, 0));
    EXPECT_TRUE(doubled.picture().indexed);
    expectDoubledAndCentred(doubled, mouse);
    for (int i = 0; i < 256; ++i)
        if (pc::paletteRgb(pc::screen().palette[static_cast<std::size_t>(i)]) == 0)
            pc::setPaletteEntry(i, 0x010101);
    ASSERT_TRUE(doubled.update(pc::screen(), mouse, 0));
    EXPECT_FALSE(doubled.picture().indexed);
    expectDoubledAndCentred(doubled, mouse);
    pc::setPaletteEntry(7, 0);
    ASSERT_TRUE(doubled.update(pc::screen(), mouse, 0));
    EXPECT_TRUE(doubled.picture().indexed);
    expectDoubledAndCentred(doubled, mouse);
}

// Blinking text in its off phase and the input cursor over light and dark cells.
TEST_F(ScreenPictureTest, TextIsIndicesOfItsColours)
{
    pc::setMode(0);
    pc::mutableScreen().cells[0] = {'A', 15 + 16, 1};
    pc::mutableScreen().cells[1] = {'B', 0, 7};
    pc::mutableScreen().cells[2] = {'C', 14, 4};
    pc::mutableScreen().inputCursorShown = true;
    pc::mutableScreen().cursorRow = 1;
    pc::ScreenPicture text(640, 400);
    for (const int col : {2, 3}) {
        pc::mutableScreen().cursorCol = col;
        ASSERT_TRUE(text.update(pc::screen(), mouse, 0)) << col;
        EXPECT_TRUE(text.picture().indexed);
        EXPECT_EQ(shownRgb(text.picture(), 640, 400),
                  pc::renderFrame(pc::screen(), mouse, true).rgb);
    }
    const std::uint64_t offPhaseNs = pc::nextBlinkTurnNs(0);
    ASSERT_TRUE(text.update(pc::screen(), mouse, offPhaseNs));
    EXPECT_EQ(shownRgb(text.picture(), 640, 400), pc::renderFrame(pc::screen(), mouse, false).rgb);
}

// What a picture of widthPx x heightPx shows of the frame: enlarged by the largest whole
// factor that fits, centred, black around it.
std::vector<std::uint32_t> placedRgb(const pc::Frame& frame, int widthPx, int heightPx)
{
    const int scale = std::max(1, std::min(widthPx / frame.widthPx, heightPx / frame.heightPx));
    const int left = (widthPx - frame.widthPx * scale) / 2;
    const int top = (heightPx - frame.heightPx * scale) / 2;
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(widthPx * heightPx), 0);
    for (int y = std::max(top, 0); y < std::min(top + frame.heightPx * scale, heightPx); ++y)
        for (int x = std::max(left, 0); x < std::min(left + frame.widthPx * scale, widthPx); ++x)
            rgb[static_cast<std::size_t>(y * widthPx + x)] = frame.rgb[static_cast<std::size_t>(
                (y - top) / scale * frame.widthPx + (x - left) / scale)];
    return rgb;
}

// Frames kept as the recorder keeps them, three buffers going round (the first empty), while
// the pointer moves and rows of the screen change: each kept picture is what was shown when
// it was kept, whether the frame covers the picture's width or leaves a border beside it.
TEST_F(ScreenPictureTest, KeptFramesShowTheirMomentWhileThePictureGoesOn)
{
    struct Layout {
        int widthPx, heightPx;
    };
    for (const Layout layout : {Layout{640, 480}, Layout{400, 260}}) {
        SCOPED_TRACE(std::to_string(layout.widthPx) + "x" + std::to_string(layout.heightPx));
        SetUp();
        pc::setPaletteEntry(0, 0x00003F); // the border in another entry than a new buffer's 0s
        pc::ScreenPicture going(layout.widthPx, layout.heightPx);
        std::vector<pc::RecordedPicture> buffers(3);
        std::vector<std::vector<std::uint32_t>> expected(3);
        for (int step = 0; step < 12; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            for (int x = 0; x < 320; x += 3)
                pc::setPixel(x, step * 17 % 200, step + 1);
            mouse.xPx = 20 * step;
            if (step == 7) { // a step that leaves the kept picture behind it stale everywhere
                for (int i = 0; i < 320 * 200; ++i)
                    pc::mutableScreen().pixels[static_cast<std::size_t>(i)] ^= 1;
                pc::noteRowsChanged(0, 199);
            }
            going.update(pc::screen(), mouse, 0);
            pc::RecordedPicture& into = buffers[static_cast<std::size_t>(step % 3)];
            going.keepInto(into);
            expected[static_cast<std::size_t>(step % 3)] = placedRgb(
                pc::renderFrame(pc::screen(), mouse, true), layout.widthPx, layout.heightPx);
            for (std::size_t kept = 0; kept < 3 && kept <= static_cast<std::size_t>(step); ++kept)
                EXPECT_EQ(shownRgb(buffers[kept], layout.widthPx, layout.heightPx), expected[kept])
                    << "buffer " << kept;
        }
        EXPECT_EQ(shownRgb(going.picture(), layout.widthPx, layout.heightPx), expected[11 % 3]);
    }
}

} // namespace
