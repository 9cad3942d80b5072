#include "shell/clock.h"

#include "platform/devices/ports.h"
#include "platform/dos/system.h"
#include "shell/config.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frames.h"

// The retrace waits are the only pacing of the main loop.
void updateClock()
{
    pc::waitForRetrace();
    drawSunkenPanel(210, 370, 297, 397);
    drawBitmapText(222, 382, pc::timeText(), shellConfig.clockColour);
    pc::waitForRetrace();
    drawSunkenPanel(210, 345, 297, 370);
    drawBitmapText(215, 355, pc::dateText(), shellConfig.clockColour);
}
