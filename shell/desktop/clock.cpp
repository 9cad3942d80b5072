#include "shell/desktop/clock.h"

#include "platform/devices/ports.h"
#include "platform/dos/system.h"
#include "shell/desktop/config.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frames.h"

namespace shell {

// The retrace waits are the only pacing of the main loop.
void updateClock()
{
    pc::waitForRetrace();
    toolkit::drawSunkenPanel(210, 370, 297, 397);
    toolkit::drawBitmapText(222, 382, pc::timeText(), shellConfig.clockColour);
    pc::waitForRetrace();
    toolkit::drawSunkenPanel(210, 345, 297, 370);
    toolkit::drawBitmapText(215, 355, pc::dateText(), shellConfig.clockColour);
}

} // namespace shell
