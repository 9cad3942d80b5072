#pragma once
// From the terminal's screen to the PC's text cells, and from the PC's keys to terminal keys.
#include <vterm.h>

#include <cstdint>

#include "platform/screen/screen.h"
#include "platform/terminal/grid.h"

namespace pc {

constexpr int terminalRowsShown = 50;
constexpr int terminalColsShown = 80;

// The PC colour (0-15) nearest to a terminal colour; ANSI indices map to their PC colours.
int pcColourOf(const VTermState* state, VTermColor colour, int defaultColour);
// A letter and the combining marks after it show as the one letter they compose; the right
// half of a wide character as a blank.
TextCell textCellOf(const VTermState* state, const TerminalCell& cell);
VTermKey terminalKeyForScanCode(int scanCode);
std::uint32_t terminalCharForKey(std::uint8_t cp437Code);

} // namespace pc
