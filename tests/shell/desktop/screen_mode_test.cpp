// Display modes through setScreenMode and the about screen's colour table.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "shell/desktop/screen_mode.h"

namespace {

TEST(SetScreenMode, ModesAndTheirExtraStep)
{
    // Here mode is the number asked for and modeAfter the one the screen ends in. They differ for
    // 5, which ends in mode 12 with its 30 rows.
    struct Case {
        int mode;
        int modeAfter, textRows;
    };
    // Starting from mode 12 with a pixel set, every call clears the screen.
    const Case cases[] = {{0, 0, 50}, {12, 12, 30}, {13, 13, 25}, {5, 12, 30}};
    for (const Case& c : cases) {
        pc::resetMachine();
        pc::setMode(12);
        pc::setPixel(10, 10, 9);
        shell::setScreenMode(c.mode);
        const pc::Screen& screen = pc::screen();
        EXPECT_EQ(screen.mode, c.modeAfter) << c.mode;
        EXPECT_EQ(screen.textRows, c.textRows) << c.mode;
        EXPECT_EQ(screen.textCols, c.mode == 13 ? 40 : 80) << c.mode;
        // Mode 0 is a text mode without pixels to read, so the clearing is checked in the graphics
        // modes.
        if (screen.mode != 0) {
            EXPECT_EQ(pc::readPixel(10, 10), 0) << c.mode;
        }
    }
}

TEST(SetAboutPalette, FiveRampsShownModulo64)
{
    pc::resetMachine();
    pc::setMode(13);
    // Entry 0 lies outside the ramps and must keep its colour, so it is saved before the call for
    // the last check.
    const std::uint32_t entry0 = pc::screen().palette[0];
    shell::setAboutPalette();
    // Packs a colour as the palette stores it, red in the low byte, then green, then blue: rgb(0,
    // 62, 0) is 62 * 256 = 15872.
    auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return r + 256 * g + 65536 * b;
    };
    // The level is the entry number modulo 64, whichever ramp it falls in, so a ramp need not
    // start dark: 127 is the first blue at 63, 128 drops to 0 and 189 reaches 61. The pairs
    // 126/127, 189/190 and 252/253 pin the places where one ramp gives way to the next.
    const std::pair<int, std::uint32_t> cases[] = {
        {1, rgb(1, 0, 0)},    {63, rgb(63, 0, 0)},   {64, rgb(0, 0, 0)},     {126, rgb(0, 62, 0)},
        {127, rgb(0, 0, 63)}, {128, rgb(0, 0, 0)},   {189, rgb(0, 0, 61)},   {190, rgb(62, 0, 62)},
        {192, rgb(0, 0, 0)},  {252, rgb(60, 0, 60)}, {253, rgb(61, 61, 61)}, {255, rgb(63, 63, 63)},
    };
    for (const auto& [entry, value] : cases)
        EXPECT_EQ(pc::screen().palette[entry], value) << entry;
    EXPECT_EQ(pc::screen().palette[0], entry0);
}

} // namespace
