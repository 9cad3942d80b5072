#pragma once
// What a person sees of the machine's state, and which rows of the frame on show it changed.
// The pen, the DAC's index registers, a pending wrap and the like change all the time without
// changing the picture. Screen memory and the palette tell which rows were written with
// another value (see screen/changes.h); only those rows are compared with what is on show, as
// a program that clears a box and draws the same text again every pass changes nothing in
// the end. So finding what to draw again costs what was written, not a look at the whole
// screen.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/backend/frames/render.h"
#include "platform/devices/mouse.h"
#include "platform/screen/screen.h"

namespace pc {

// What the frame on show was made from.
struct ShownPicture {
    bool valid = false; // false: nothing shown yet, or all of it is to be drawn again
    std::uint64_t generation = 0;
    int mode = -1, widthPx = 0, heightPx = 0, cellHeightPx = 0, textCols = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<TextCell> cells;
    std::array<std::uint32_t, 256> palette{};
    bool pointerShown = false;
    int pointerXPx = 0, pointerYPx = 0;
    bool inputCursorShown = false; // and in its visible phase
    int cursorRow = 0, cursorCol = 0, cursorColour = 0;
    bool blinkOn = false;
};

// The part of the frame that looks different: its rows, and the columns within them that
// hold every difference (a span of pixels as a RowBand is, read across).
struct ChangedArea {
    RowBand rows;
    RowBand columns;
};

// Brings `shown` up to what the machine shows now and returns where the frame looks
// different: where screen memory or the palette changed, the pointer's and the input cursor's
// old and new places, the rows of blinking text when its phase turned; the whole frame when
// nothing was shown or the mode changed; empty when nothing visible changed.
ChangedArea takeChangedArea(ShownPicture& shown, const Screen& screen, const MouseState& mouse,
                            bool blinkOn);
// The rows of takeChangedArea, for a backend that draws whole rows.
RowBand takeChangedRows(ShownPicture& shown, const Screen& screen, const MouseState& mouse,
                        bool blinkOn);

} // namespace pc
