// The desktop: its reviewed picture, the keys it acts on and the ones it ignores.
#include <gtest/gtest.h>

#include "shell/desktop/config.h"
#include "tests/sessions/shell_session.h"

namespace {

using namespace shell_test;

// Scripts key presses and captures on a session, lets runShell play them against the real shell,
// then judges the pictures and values sampled on the way. The script calls only queue steps, so
// captured screens and sampled variables hold nothing useful until runShell returns. A run still
// on the desktop when its limit ends gives status 124. Pictures taken at different moments are
// compared without the clock's box, whose bounds are inclusive: 88 by 53 pixels.
bool insideClock(int x, int y)
{
    return x >= 210 && x <= 297 && y >= 345 && y <= 397;
}

// How many pixels differ, the clock boxes aside (the time goes on between two captures).
int changedPixelsOutsideClock(const pc::Screen& before, const pc::Screen& after)
{
    int changed = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            changed += !insideClock(x, y) && harness::paletteIndexAt(before, x, y) !=
                                                 harness::paletteIndexAt(after, x, y);
    return changed;
}

TEST(ShellDesktop, MatchesTheReviewedPictures)
{
    struct Case {
        const char* config;
        const char* reference;
    };
    // The first configuration number colours the title bar and the fourth the clock, so the second
    // case expects colours 4 and 15 there.
    const Case cases[] = {
        {defaultConfigBytes, "shell/desktop/reference/desktop_default.pgm"},
        {"4\r\n14\r\n\"blue\"\r\n15\r\n14\r\n", "shell/desktop/reference/desktop_blue.pgm"},
    };
    for (const Case& c : cases) {
        harness::Session session;
        layOutShellDirectory(session, {true, true, c.config});
        pc::Screen desktop;
        reachDesktop(session).capture(desktop);
        runShell(session);
        // An empty result means the pictures match; otherwise the text says what differs.
        EXPECT_EQ(harness::compareWithReference(desktop, c.reference), "") << c.reference;
    }
}

TEST(ShellDesktop, KeysThatDoNothing)
{
    for (const char* key : {"Up", "F1", "PgDn", "x", "Enter", "1"}) {
        harness::Session session;
        layOutShellDirectory(session);
        pc::Screen before, after;
        // Starting from "?" makes the later checks for an empty string fail if the sampling step
        // never ran.
        std::string action = "?", program = "?";
        reachDesktop(session).capture(before).key(key).wait(stepMs).capture(after).at([&] {
            action = shell::handOver.pendingAction;
            program = shell::handOver.pendingProgram;
        });
        // Esc would end with 0 and a failed start with 1, so 124 shows that the key did not leave
        // the shell.
        EXPECT_EQ(runShell(session), 124) << key;
        EXPECT_EQ(after.mode, 12) << key;
        EXPECT_EQ(changedPixelsOutsideClock(before, after), 0) << key;
        EXPECT_EQ(action, "") << key;
        EXPECT_EQ(program, "") << key;
    }
}

TEST(ShellDesktop, RestartShowsTheWholeReportAgain)
{
    for (const char* key : {"R", "r"}) {
        harness::Session session;
        layOutShellDirectory(session);
        pc::Screen pressed, report, desktop;
        // The press pause lasts about 150 ms, so a capture 50 ms after the key falls inside it;
        // the next wait covers a whole start-up.
        reachDesktop(session).key(key).wait(50).capture(pressed).wait(startupMs).capture(report);
        session.key("Enter").wait(stepMs).capture(desktop);
        EXPECT_EQ(runShell(session, 2), 124) << key;
        // Inside the press pause the restart button is drawn pressed: dark grey upper bevel.
        EXPECT_EQ(harness::paletteIndexAt(pressed, 310, 96), 8) << key;
        EXPECT_EQ(report.mode, 0) << key;
        // Both lines are needed: the first opens the report, the second appears once it waits for
        // a key again.
        EXPECT_TRUE(hasLine(report, "Buscando datos de fuentes (BASEFONT.DAT)...")) << key;
        EXPECT_TRUE(hasLine(report, "Presione una tecla para comenzar")) << key;
        EXPECT_EQ(desktop.mode, 12) << key;
    }
}

TEST(ShellDesktop, ButtonKeysPressTheirButtonInEitherCase)
{
    struct Case {
        const char* key;
        int x, y; // on the button's upper bevel: dark grey only while pressed
    };
    const Case cases[] = {
        {"P", 310, 139}, {"p", 310, 139}, {"m", 310, 118}, {"s", 310, 74}, {"E", 310, 52}};
    for (const Case& c : cases) {
        harness::Session session;
        layOutShellDirectory(session);
        // No palette index is -1, so a sample that was never taken cannot pass.
        int before = -1, pressed = -1;
        reachDesktop(session).at([&] { before = pc::readPixel(c.x, c.y); });
        session.key(c.key).wait(50).at([&] { pressed = pc::readPixel(c.x, c.y); });
        runShell(session);
        // Light before the key and dark after it proves that this key changed the bevel.
        EXPECT_EQ(before, 15) << c.key;
        EXPECT_EQ(pressed, 8) << c.key;
    }
}

TEST(ShellDesktop, CommandLineOpensForEitherCase)
{
    for (const char* key : {"C", "c"}) {
        harness::Session session;
        layOutShellDirectory(session);
        int frameCorner = -1, client = -1;
        // 1500 ms outlasts the press pause and the opening, together under a second, so the window
        // has its full size when sampled.
        reachDesktop(session).key(key).wait(1500).at([&] {
            frameCorner = pc::readPixel(118, 120);
            client = pc::readPixel(450, 200);
        });
        runShell(session, 2);
        EXPECT_EQ(frameCorner, 0) << key;
        EXPECT_EQ(client, 15) << key;
    }
}

TEST(ShellDesktop, OtherPendingActionsAreKept)
{
    harness::Session session;
    layOutShellDirectory(session);
    std::string action;
    int mode = -1;
    // The action is set while the desktop is running, and a further step gives its loop time to
    // react before both values are read.
    reachDesktop(session).at([] { shell::handOver.pendingAction = "later"; }).wait(stepMs).at([&] {
        action = shell::handOver.pendingAction;
        mode = pc::screen().mode;
    });
    runShell(session);
    EXPECT_EQ(action, "later");
    EXPECT_EQ(mode, 12);
}

TEST(ShellDesktop, ClockShowsTheTimeInTheClockColour)
{
    harness::Session session;
    layOutShellDirectory(session, {true, true, "1\r\n0\r\n\"default\"\r\n12\r\n15\r\n"});
    session.clock("2026-12-22 23:59:58");
    pc::Screen first, later;
    // The first capture comes 2.8 s into the script, so a clock started at 23:59:58 has already
    // passed midnight; the second follows one second later.
    reachDesktop(session).capture(first).wait(1000).capture(later);
    runShell(session);
    int clockPixels = 0;
    for (int y = 345; y <= 397; ++y)
        for (int x = 210; x <= 297; ++x)
            clockPixels += harness::paletteIndexAt(first, x, y) == 12;
    EXPECT_GT(clockPixels, 50);
    EXPECT_EQ(changedPixelsOutsideClock(first, later), 0);
    // With no change outside the clock's box, any difference between the whole pictures must lie
    // inside it.
    EXPECT_NE(first.pixels, later.pixels) << "the time must move on";
}

} // namespace
