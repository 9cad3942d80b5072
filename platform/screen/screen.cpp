// Screen memory, mode switches, clearing, the palette and colour arguments.
#include "platform/screen/screen.h"

#include <cmath>

#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/screen/pixels.h"

namespace pc {

namespace {

struct ModeShape {
    int mode, widthPx, heightPx, textCols, textRows, cellWidthPx, cellHeightPx, foreground;
};

// In each row columns times cell width give widthPx, and rows times cell height give heightPx: 30
// * 16 = 480.
constexpr ModeShape modeShapes[] = {
    {0, 640, 400, 80, 25, 8, 16, 7},
    {12, 640, 480, 80, 30, 8, 16, 15},
    {13, 320, 200, 40, 25, 8, 8, 15},
};

struct ScreenModule {
    Screen screen = standardScreen(0);
};
// Built during static initialisation. The change counters and colour tables this reaches have
// constant initial values, so they are ready by then.
ScreenModule screenModule;

// Sizes memory from the mode and dimensions in s, so those must be set first. Only one of pixels
// and cells is left filled.
void clearMemory(Screen& s)
{
    noteScreenChanged();
    if (s.mode == 0) {
        s.pixels.clear();
        s.cells.assign(static_cast<std::size_t>(s.textCols * s.textRows), TextCell{});
    } else {
        s.cells.clear();
        s.pixels.assign(static_cast<std::size_t>(s.widthPx * s.heightPx), 0);
    }
    s.cursorRow = 1;
    s.cursorCol = 1;
    s.wrapPending = false;
    s.penX = s.widthPx / 2;
    s.penY = s.heightPx / 2;
}

} // namespace

const Screen& screen()
{
    return screenModule.screen;
}

Screen& mutableScreen()
{
    return screenModule.screen;
}

Screen standardScreen(int mode)
{
    Screen s;
    // An unlisted mode matches no row and keeps Screen's defaults, which are text mode 80x25.
    for (const ModeShape& shape : modeShapes) {
        if (shape.mode != mode)
            continue;
        s.mode = mode;
        s.widthPx = shape.widthPx;
        s.heightPx = shape.heightPx;
        s.textCols = shape.textCols;
        s.textRows = shape.textRows;
        s.cellWidthPx = shape.cellWidthPx;
        s.cellHeightPx = shape.cellHeightPx;
        s.foreground = shape.foreground;
    }
    s.palette = standardPalette();
    clearMemory(s);
    return s;
}

void setMode(int mode)
{
    if (mode != 0 && mode != 12 && mode != 13)
        return;
    spendNs(cost::clearScreenNs);
    // Assigned in place, so references from mutableScreen stay valid, but pointers into the old
    // pixels or cells do not. The DAC state and input cursor flag are reset too.
    screenModule.screen = standardScreen(mode);
    noteScreenChanged();
}

void setTextSize(int cols, int rows)
{
    Screen& s = screenModule.screen;
    if (s.mode != 0 || cols != 80 || (rows != 25 && rows != 50))
        return;
    spendNs(cost::clearScreenNs);
    s.textRows = rows;
    // 400 / 25 = 16 and 400 / 50 = 8, so the picture keeps its height. Palette and foreground stay
    // as they were.
    s.cellHeightPx = s.heightPx / rows;
    clearMemory(s);
}

void clearScreen()
{
    spendNs(cost::clearScreenNs);
    clearMemory(screenModule.screen);
}

void setPaletteEntry(int entry, long value)
{
    spendNs(cost::serviceCallNs);
    Screen& s = screenModule.screen;
    const int entries = s.mode == 13 ? 256 : 16;
    if (entry < 0 || entry >= entries)
        throw Failure("Illegal function call");
    // The colour table keeps six bits of each component.
    std::uint32_t& stored = s.palette[static_cast<std::size_t>(entry)];
    // Higher bits are dropped, not clamped: a component of 64 becomes 0. Masking before the
    // compare keeps such bits from counting as a change.
    const std::uint32_t rgb = static_cast<std::uint32_t>(value) & 0x3F3F3F;
    if (stored != rgb) {
        stored = rgb;
        noteScreenChanged(); // any pixel may show the entry
    }
}

int effectiveColour(int colour)
{
    const Screen& s = screenModule.screen;
    // The foreground is put in before masking, which would otherwise turn -1 into 15 or 255. In
    // mode 12 colour 17 becomes 1.
    const int index = colour == foregroundColour ? s.foreground : colour;
    return s.mode == 13 ? index & 0xFF : index & 0x0F;
}

void resetScreen()
{
    // Going through setMode spends the clearing time and moves the generation on.
    setMode(0);
}

} // namespace pc
