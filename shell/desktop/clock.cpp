#include "shell/desktop/clock.h"

#include "platform/clock/clock.h"
#include "platform/devices/ports.h"
#include "platform/dos/system.h"
#include "platform/screen/quiet.h"
#include "shell/desktop/config.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frames.h"

namespace shell {

namespace {

// Between the clock's seconds the desktop changes only through a key or the mouse.
void waitForRetraceBeforeNextSecond()
{
    pc::showsNothingNewBefore(pc::nowNs() + pc::nsWhileClockTextsHold());
    pc::waitForRetrace();
}

} // namespace

// The retrace waits are the only pacing of the main loop.
void updateClock()
{
    waitForRetraceBeforeNextSecond();
    toolkit::drawSunkenPanel(210, 370, 297, 397);
    toolkit::drawBitmapText(222, 382, pc::timeText(), shellConfig.clockColour);
    waitForRetraceBeforeNextSecond();
    toolkit::drawSunkenPanel(210, 345, 297, 370);
    toolkit::drawBitmapText(215, 355, pc::dateText(), shellConfig.clockColour);
}

} // namespace shell
