#pragma once
// Turns screen memory into RGB: the palette applied, text mode drawn with the font (colours
// 16-31 blinking), the mouse pointer and the input cursor drawn over the frame. Shared by the
// window and the headless shots, so both show the same picture.
#include <cstdint>
#include <vector>

#include "platform/devices/mouse.h"
#include "platform/screen/screen.h"

namespace pc {

struct Frame {
    int widthPx = 0; // mode 0: 640x400; mode 12: 640x480; mode 13: 320x200
    int heightPx = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB
};

// Rows of a frame, both included; empty when first > last.
struct RowBand {
    int firstPx = 0;
    int lastPx = -1;
    bool empty() const { return firstPx > lastPx; }
    void add(int first, int last); // grows to cover both
    bool operator==(const RowBand&) const = default;
};

// blinkOn: the phase of blinking text and of the input cursor.
Frame renderFrame(const Screen& screen, const MouseState& mouse, bool blinkOn);
void renderFrameInto(const Screen& screen, const MouseState& mouse, bool blinkOn, Frame& frame);
// Draws only the rows of the band again (in text mode the whole cell rows they reach) into a
// frame that shows the rest already; returns the rows drawn: the whole frame when its size
// was not the screen's.
RowBand renderRowsInto(const Screen& screen, const MouseState& mouse, bool blinkOn, RowBand rows,
                       Frame& frame);
// The same for only the columns given within those rows (in text mode the whole cells they
// reach); returns the rows drawn.
RowBand renderAreaInto(const Screen& screen, const MouseState& mouse, bool blinkOn, RowBand rows,
                       RowBand columns, Frame& frame);
// The rows and columns those draw for the rows and columns given (in text mode whole cells),
// within the screen.
struct DrawnArea {
    RowBand rows, columns;
};
DrawnArea areaDrawnFor(const Screen& screen, RowBand rows, RowBand columns);

// The screen as palette indices, one byte a pixel, widthPx * heightPx of the screen (text in
// its colours 0-15): the same picture as the RGB frame, the pointer and the input cursor in
// entries that show white and black. Possible only when what is drawn over the screen finds such
// entries.
bool indexedFrameDrawable(const Screen& screen, const MouseState& mouse, bool blinkOn);
// Draws the area again (the whole frame when `indices` was not the screen's size); returns
// the rows drawn.
RowBand renderIndexedAreaInto(const Screen& screen, const MouseState& mouse, bool blinkOn,
                              RowBand rows, RowBand columns, std::vector<std::uint8_t>& indices);

std::uint32_t paletteRgb(std::uint32_t entry); // six-bit entry to 0x00RRGGBB

// Blink phase of text colours 16-31 and of the input cursor at a virtual time.
bool blinkOnAt(std::uint64_t nowNs);
// The first moment after `nowNs` at which the blink phase turns.
std::uint64_t nextBlinkTurnNs(std::uint64_t nowNs);
// Something on the screen blinks: the input cursor, or text of colours 16-31.
bool screenBlinks(const Screen& screen);

} // namespace pc
