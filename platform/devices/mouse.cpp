// The mouse driver behind INT 33h functions 0-3. The driver keeps a show/hide counter: the
// pointer is shown only while it is 0; hiding twice needs two shows to show it again.
#include "platform/devices/mouse.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/devices/input_record.h"
#include "platform/screen/screen.h"

namespace pc {
namespace {

struct Mouse {
    MouseState state;
    unsigned resets = 0;
    bool readWhileHidden = false; // function 3 since the last reset or hide, pointer hidden
};
Mouse mouse;

void centrePointer()
{
    mouse.state.xPx = screen().widthPx / 2;
    mouse.state.yPx = screen().heightPx / 2;
}

void resetDriver(MouseRegisters& regs)
{
    ++mouse.resets;
    mouse.readWhileHidden = false;
    mouse.state.showCounter = -1;
    mouse.state.buttons = 0;
    centrePointer();
    regs.ax = -1; // driver installed
    regs.bx = 2;  // two buttons
}

void readDriver(MouseRegisters& regs)
{
    regs.bx = mouse.state.buttons;
    // In mode 13 the driver works on a 640-wide virtual screen: each pixel is two columns.
    regs.cx = screen().mode == 13 ? 2 * mouse.state.xPx : mouse.state.xPx;
    regs.dx = mouse.state.yPx;
}

} // namespace

void callMouseDriver(MouseRegisters& regs)
{
    spendNs(cost::keyPollNs);
    if (regs.ax == 0)
        resetDriver(regs);
    else if (regs.ax == 1)
        mouse.state.showCounter = std::min(mouse.state.showCounter + 1, 0);
    else if (regs.ax == 2) {
        --mouse.state.showCounter;
        mouse.readWhileHidden = false;
    } else if (regs.ax == 3) {
        mouse.readWhileHidden = mouse.readWhileHidden || !mousePointerShown();
        readDriver(regs);
    }
}

const MouseState& mouseState()
{
    return mouse.state;
}

unsigned mouseResets()
{
    return mouse.resets;
}

bool mousePointerShown()
{
    return mouse.state.showCounter == 0;
}

bool hostPointerWanted()
{
    return !mousePointerShown() && mouse.readWhileHidden;
}

void setMouse(int xPx, int yPx, int buttons)
{
    const MouseState before = mouse.state;
    mouse.state.xPx = std::clamp(xPx, 0, std::max(screen().widthPx - 1, 0));
    mouse.state.yPx = std::clamp(yPx, 0, std::max(screen().heightPx - 1, 0));
    mouse.state.buttons = buttons & 3;
    // Only what the driver can tell apart is a change: a host pointer that moved within one
    // PC pixel, or was put where the driver already is, is none.
    const bool changed = mouse.state.xPx != before.xPx || mouse.state.yPx != before.yPx ||
                         mouse.state.buttons != before.buttons;
    if (InputRecorder* recorder = inputRecorder(); recorder != nullptr && changed)
        recorder->mouseChanged(nowNs(), mouse.state.xPx, mouse.state.yPx, mouse.state.buttons);
}

void resetMouse()
{
    // Power-on: the pointer at the top left until the host moves it or a program resets
    // the driver.
    mouse = Mouse{};
}

} // namespace pc
