#pragma once
// From a libvterm screen to the PC's text cells, and from the PC's keys to terminal keys.
#include <vterm.h>

#include <cstdint>

namespace pc {

constexpr int terminalRowsShown = 50;
constexpr int terminalColsShown = 80;

// The PC colour (0-15) nearest to a terminal colour; ANSI indices map to their PC colours.
int pcColourOf(VTermScreen* vscreen, VTermColor colour, int defaultColour);
void copyTerminalScreen(VTermScreen* vscreen, VTermPos cursor, bool cursorVisible);
VTermKey terminalKeyForScanCode(int scanCode);
std::uint32_t terminalCharForKey(std::uint8_t cp437Code);

} // namespace pc
