// The farewell melt: printed in colour 15, the palette turned into reds, then the text's
// rectangle (one pixel wider and higher than its cells) melted in place.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "shell/desktop/exit_sequence.h"

namespace {

TEST(FadingMessage, MeltsOnlyItsRectangleUnderARedRamp)
{
    pc::resetMachine();
    pc::setMode(12);
    // A ring of colour 9 just outside the rectangle x 104..392, y 176..192: read, never written.
    pc::drawBox(103, 175, 393, 193, 9);
    shell::showFadingMessage(14, 12, "Ahora Puede apagar su equipo        ", 80);
    const pc::Screen& screen = pc::screen();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(screen.palette[i], 4u * i) << i;
    int ringKept = 0, brightLeft = 0;
    for (int x = 103; x <= 393; ++x)
        ringKept += (pc::readPixel(x, 175) == 9) + (pc::readPixel(x, 193) == 9);
    for (int y = 175; y <= 193; ++y)
        ringKept += (pc::readPixel(103, y) == 9) + (pc::readPixel(393, y) == 9);
    for (int y = 176; y <= 192; ++y)
        for (int x = 104; x <= 392; ++x)
            brightLeft += pc::readPixel(x, y) == 15;
    EXPECT_EQ(ringKept, 2 * 291 + 2 * 19);
    EXPECT_EQ(brightLeft, 0);
    // The bottom row, below the text cells, was walked too: it took colour from the ring.
    int walked = 0;
    for (int x = 104; x <= 392; ++x)
        walked += pc::readPixel(x, 192) != 0;
    EXPECT_GT(walked, 0);
}

} // namespace
