// The microphone trace: one sample per column joined by lines, the colour from the second
// read of the data port, a clear at the wrap, Esc back to the desktop in mode 12.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/pc.h"
#include "shell/applets/mic_scope.h"
#include "shell/desktop/desktop.h"
#include "shell/desktop/handover.h"
#include "shell/desktop/screen_mode.h"
#include "shell/startup.h"
#include "tests/harness/session.h"

namespace {

pc::Screen screenOnReturn;
pc::Screen desktopAfresh;

// After the trace returns, the desktop as mode 12 and drawDesktop give it on their own.
void runScopeEntry()
{
    applets::runMicScope();
    screenOnReturn = pc::screen();
    shell::setScreenMode(12);
    shell::drawDesktop();
    desktopAfresh = pc::screen();
}

// A waveform that walks through every byte: sample n is (n * 37 + 11) mod 256.
int waveform(std::uint64_t n)
{
    return static_cast<int>((n * 37 + 11) % 256);
}

TEST(MicScope, SilenceIsAFlatLineAtRow128InAttribute8)
{
    harness::Session session;
    pc::Screen shot;
    session.wait(20).capture(shot).key("Esc").wait(100);
    shell::resetShellState();
    session.run(runScopeEntry, 1);
    ASSERT_EQ(shot.mode, 13);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(shot.palette[i], 4u * i) << i;
    int rowEnd = 0;
    while (rowEnd < 320 && harness::paletteIndexAt(shot, rowEnd, 128) == 8)
        ++rowEnd;
    ASSERT_GT(rowEnd, 1);
    // Each sweep begins with a segment from the centre, where the clear left the pen.
    const bool segmentDrawn = harness::paletteIndexAt(shot, 160, 100) == 8;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int c = harness::paletteIndexAt(shot, x, y);
            if (c == 0)
                continue;
            ASSERT_EQ(c, 8) << x << "," << y;
            const bool onRow = y == 128 && x < rowEnd;
            const bool onFirstSegment = segmentDrawn && x <= 160 && y >= 100 && y <= 128 &&
                                        std::abs(y - (128 - x * 28 / 160)) <= 1;
            ASSERT_TRUE(onRow || onFirstSegment) << x << "," << y;
        }
    }
}

// Samples counted as the card latches them, so the screen at any moment can be foretold:
// the columns of the current sweep hold its samples, those after it are clear. The point of
// sample x is also where the line to sample x + 1 starts, so it shows that line's colour.
TEST(MicScope, TracesTheSamplesOfTheCurrentSweepAndClearsAtTheWrap)
{
    harness::Session session;
    std::uint64_t latched = 0;
    pc::Screen shot;
    std::uint64_t latchedAtShot = 0;
    session.at([&] {
        pc::setSampleSource([&](std::uint64_t) { return std::uint8_t(waveform(latched++)); });
    });
    session.wait(90).at([&] { latchedAtShot = latched; }).capture(shot);
    session.key("x").wait(30).at([&] { EXPECT_GT(latched, latchedAtShot); });
    session.key("Esc").wait(200);
    shell::resetShellState();
    screenOnReturn = {};
    session.run(runScopeEntry, 2);
    const pc::Screen& desktop = screenOnReturn;

    ASSERT_GE(latchedAtShot, 320u) << "the shot must fall after the first wrap";
    const std::uint64_t sweepStart = latchedAtShot / 320 * 320;
    const int columns = static_cast<int>(latchedAtShot - sweepStart);
    ASSERT_GT(columns, 2);
    for (int x = 0; x < columns; ++x) {
        const int s = waveform(sweepStart + x);
        const int shown = x + 1 < columns ? waveform(sweepStart + x + 1) : s;
        if (s < 200) {
            EXPECT_EQ(harness::paletteIndexAt(shot, x, s), shown / 16) << "column " << x;
        }
    }
    // Past the current column only the sweep's first segment, from the centre, may show.
    for (int x = std::max(columns, 160) + 1; x < 320; ++x) {
        for (int y = 0; y < 200; ++y)
            ASSERT_EQ(harness::paletteIndexAt(shot, x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(desktop.mode, 12);
    EXPECT_EQ(desktop.palette, desktopAfresh.palette); // the standard colours are back
    EXPECT_EQ(desktop.pixels, desktopAfresh.pixels);
}

} // namespace
