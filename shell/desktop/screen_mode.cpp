/*
 * Switches between the text and graphics modes and loads palette entries 1 to 255 straight through
 * the DAC ports.
 */
#include "shell/desktop/screen_mode.h"

#include "platform/devices/ports.h"
#include "platform/screen/screen.h"

namespace shell {

void setScreenMode(int mode)
{
    // The clear comes before the mode is looked at, so a value other than 0, 12 or 13 only clears
    // the screen.
    pc::clearScreen();
    if (mode == 0) {
        pc::setMode(0);
        pc::setTextSize(80, 50);
    }
    if (mode == 12 || mode == 13)
        pc::setMode(mode);
}

namespace {

struct Rgb {
    int red, green, blue;
};

// Five ramps; values above 63 are written as they stand and show modulo 64.
Rgb aboutPaletteEntry(int i)
{
    if (i <= 63)
        return {i, 0, 0};
    if (i <= 126)
        return {0, i, 0};
    if (i <= 189)
        return {0, 0, i};
    if (i <= 252)
        return {i, 0, i};
    return {i, i, i};
}

} // namespace

void setAboutPalette()
{
    for (int i = 1; i <= 255; ++i) {
        const Rgb rgb = aboutPaletteEntry(i);
        // The index goes first, then red, green and blue in that order. Entry 100 writes green
        // 100, which shows as 36.
        pc::outPort(pc::ports::dacWriteIndex, i);
        pc::outPort(pc::ports::dacData, rgb.red);
        pc::outPort(pc::ports::dacData, rgb.green);
        pc::outPort(pc::ports::dacData, rgb.blue);
    }
}

} // namespace shell
