#pragma once
// The editor's way to the mouse driver: an 18-byte routine (mouseStub) that loads AX with a
// function number, calls the driver and stores one register in a result word. Byte 1 holds
// the function, byte 8 the exchange that picks the register (92 DX, 91 CX, 93 BX).
#include <array>
#include <cstdint>

#include "editor/editor_state.h"

namespace editor {

// The routine as the program carries it, function 0 and DX selected.
extern const std::array<std::uint8_t, mouseStubSize> mouseStubBytes;

// Copies mouseStubBytes into the editor state, byte by byte (start-up).
void loadMouseStub();
// Runs the routine as it now stands: one driver call; returns the register byte 8 selects.
int runMouseStub();

// Sets the function (its low byte) and runs the routine once; the result is discarded.
void mouseCall(int function);
// Three driver calls: row (DX), column (CX, halved to pixels, halves to even), buttons (BX).
void mouseRead(int& y, int& x, int& buttons);

} // namespace editor
