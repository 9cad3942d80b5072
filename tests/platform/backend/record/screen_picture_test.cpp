// The recording's picture of the screen: palette indices in graphics modes wherever what is
// drawn over the screen has entries to show it, RGB otherwise, and always what the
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

TEST_F(ScreenPictureTest, ASmallerFrameOrTextStaysRgb)
{
    pc::ScreenPicture larger(640, 480);
    ASSERT_TRUE(larger.update(pc::screen(), mouse, 0));
    EXPECT_FALSE(larger.picture().indexed);
    pc::setMode(0);
    pc::ScreenPicture text(640, 400);
    ASSERT_TRUE(text.update(pc::screen(), mouse, 0));
    EXPECT_FALSE(text.picture().indexed);
}

} // namespace
