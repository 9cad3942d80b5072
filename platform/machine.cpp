// The whole PC back to the state it has after power-on.
#include "platform/machine.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/ports.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace pc {

void resetMachine()
{
    resetScreen();
    resetKeyboard();
    resetMouse();
    resetSoundCard();
    resetPorts();
    resetFiles();
    resetSystem();
    // Last: the other resets may spend time (a mode switch does), and a fresh PC is at 0.
    resetClock();
}

} // namespace pc
