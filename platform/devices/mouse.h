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

// Backend side: whether the host's own pointer shows over the PC's screen. It stands in for a
// pointer the program does not draw: shown only while the PC's pointer is hidden and the
// program has read the mouse (function 3) since it last reset the driver or hid the pointer.
// So there is none over a screen that reads no mouse (a program that never calls the
// driver, a prompt the pointer was hidden for, a driver reset when a program ends), none
// while a program hides its pointer to draw and shows it again before it reads, and none
// beside the PC's own pointer.
bool hostPointerWanted();

// Backend side: where the host pointer is, in pixels of the current mode.
void setMouse(int xPx, int yPx, int buttons);
// Backend side: how many times a program has reset the driver (function 0). A reset centres
// the driver's pointer for the program; a backend that follows a host pointer puts it back
// where the host pointer is.
unsigned mouseResets();

void resetMouse();

} // namespace pc
