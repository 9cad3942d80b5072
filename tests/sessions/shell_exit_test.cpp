// Esc on the desktop: the exit icon pressed, the exit window, the red melt, text mode, 0.
#include <gtest/gtest.h>

#include "tests/sessions/shell_session.h"

namespace {

using namespace shell_test;

TEST(ShellExit, EscEndsInAClearedTextModeWithStatusZero)
{
    harness::Session session;
    layOutShellDirectory(session);
    pc::Screen pressedIcon;
    reachDesktop(session).key("Esc").wait(20).capture(pressedIcon);
    EXPECT_EQ(runShell(session, 30), 0);
    // The cross one pixel right while the icon is pressed: its first stroke starts at x+5.
    EXPECT_EQ(harness::paletteIndexAt(pressedIcon, 616 + 5, 8 + 4), 0);
    EXPECT_EQ(harness::paletteIndexAt(pressedIcon, 616 + 4, 8 + 4), 7);
    const pc::Screen& end = pc::screen();
    EXPECT_EQ(end.mode, 0);
    EXPECT_EQ(end.textRows, 25);
    EXPECT_EQ(harness::screenText(end).find_first_not_of(" \n"), std::string::npos);
}

TEST(ShellExit, WindowLinesAndTheRedRampBeforeTheMelt)
{
    harness::Session session;
    layOutShellDirectory(session);
    pc::Screen message;
    bool sawRedRamp = false;
    reachDesktop(session).key("Esc");
    // Poll until the palette turns red; the screen then still shows the exit window.
    for (int i = 0; i < 400 && !sawRedRamp; ++i) {
        session.wait(10).at([&] {
            if (!sawRedRamp && pc::screen().mode == 12 && pc::screen().palette[15] == 60) {
                sawRedRamp = true;
                message = pc::screen();
            }
        });
    }
    runShell(session, 30);
    ASSERT_TRUE(sawRedRamp);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(message.palette[i], 4u * i) << i;
    // The window's frame and white client, and the farewell line in colour 15.
    EXPECT_EQ(harness::paletteIndexAt(message, 101, 100), 0);
    EXPECT_EQ(harness::paletteIndexAt(message, 395, 196), 0);
    EXPECT_EQ(harness::paletteIndexAt(message, 200, 160), 15);
    int farewell = 0;
    for (int y = 176; y < 192; ++y)
        for (int x = 104; x < 328; ++x)
            farewell += harness::paletteIndexAt(message, x, y) == 15;
    EXPECT_GT(farewell, 100);
}

} // namespace
