#pragma once
// The INT 33h-style mouse driver. The pointer is drawn over the shown frame, never into
// screen memory, so reading a pixel never sees it.
namespace pc {

struct MouseRegisters {
    int ax = 0, bx = 0, cx = 0, dx = 0;
};

// ax = 0 reset (pointer hidden and centred; ax = -1, bx = 2 on return), 1 show, 2 hide
// (with the driver's show/hide counter), 3 read: bx buttons (bit 0 left, bit 1 right),
// cx column, dx row. In mode 13 the column runs 0-639 (twice the pixel), the row 0-199.
void callMouseDriver(MouseRegisters& regs);

struct MouseState {
    int xPx = 0, yPx = 0; // pointer in pixels of the current mode
    int buttons = 0;
    int showCounter = -1; // the pointer is shown while this is 0
};
const MouseState& mouseState();
bool mousePointerShown();

// Backend side: where the host pointer is, in pixels of the current mode.
void setMouse(int xPx, int yPx, int buttons);
// Backend side: how many times a program has reset the driver (function 0). A reset centres
// the driver's pointer for the program; a backend that follows a host pointer puts it back
// where the host pointer is.
unsigned mouseResets();

void resetMouse();

} // namespace pc
