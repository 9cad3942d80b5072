#pragma once
// A fresh PC in mode 12, the screen filled with a colour no drawing of the toolkit uses, so
// that untouched pixels show; the scheme colours set to distinct values.
#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "tests/harness/session.h"
#include "toolkit/scheme.h"

namespace toolkit_test {

constexpr int backgroundColour = 5;
constexpr int light = 15;
constexpr int dark = 7;
constexpr int titleBar = 1;
constexpr int art = 4;

inline void prepareScreen()
{
    pc::resetMachine();
    pc::setMode(12);
    pc::fillBox(0, 0, 639, 479, backgroundColour);
    toolkit::toolkitScheme = {light, dark, titleBar, art};
}

inline int pixel(int x, int y)
{
    return harness::paletteIndexAt(pc::screen(), x, y);
}

// How many pixels of the rectangle still hold the background.
inline int backgroundPixelsIn(int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            count += pixel(x, y) == backgroundColour;
    return count;
}

} // namespace toolkit_test
