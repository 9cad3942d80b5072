// The recording's picture of the screen: palette indices wherever what is drawn over the
// screen and the border have entries to show them, RGB otherwise, and always what the
// screenshots show.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/frames/render.h"
#include "platform/backend/record/screen_picture.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"

namespace {

std::vector<std::uint32_t> shownRgb(const pc::RecordedPicture& picture)
{
    if (!picture.indexed)
        return picture.rgb;
    std::vector<std::uint32_t> rgb;
    for (const std::uint8_t index : picture.indices)
        rgb.push_back(picture.palette[index]);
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

    void expectShown() const
    {
        const pc::Frame frame = pc::renderFrame(pc::screen(), mouse, true);
        EXPECT_EQ(shownRgb(picture.picture()), frame.rgb);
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
void expectDoubledAndCentred(const pc::ScreenPicture& picture, const pc::MouseState& mouse)
{
    const pc::Frame frame = pc::renderFrame(pc::screen(), mouse, true);
    const std::vector<std::uint32_t> shown = shownRgb(picture.picture());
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
        EXPECT_EQ(shownRgb(text.picture()), pc::renderFrame(pc::screen(), mouse, true).rgb);
    }
    const std::uint64_t offPhaseNs = pc::nextBlinkTurnNs(0);
    ASSERT_TRUE(text.update(pc::screen(), mouse, offPhaseNs));
    EXPECT_EQ(shownRgb(text.picture()), pc::renderFrame(pc::screen(), mouse, false).rgb);
}

} // namespace
