// The whole PC back to the state it has after power-on.
#include "platform/machine.h"

#include "platform/clock/clock.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/devices/ports.h"
#include "platform/devices/sound.h"
#include "platform/dos/system.h"
#include "platform/files/files.h"
#include "platform/screen/quiet.h"
#include "platform/screen/screen.h"

namespace pc {

void resetMachine()
{
    resetScreen();
    resetQuiet();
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
