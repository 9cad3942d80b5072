#include "shell/clock.h"

#include "platform/ports.h"
#include "platform/system.h"
#include "shell/config.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frames.h"

namespace {

constexpr int inputStatusPort = 0x3DA;
constexpr int verticalRetraceBit = 8;

// The only pacing of the main loop: poll until the retrace bit shows.
void waitForRetrace()
{
    while (!(pc::inPort(inputStatusPort) & verticalRetraceBit)) {
    }
}

} // namespace

void updateClock()
{
    waitForRetrace();
    drawSunkenPanel(210, 370, 297, 397);
    drawBitmapText(222, 382, pc::timeText(), shellConfig.clockColour);
    waitForRetrace();
    drawSunkenPanel(210, 345, 297, 370);
    drawBitmapText(215, 355, pc::dateText(), shellConfig.clockColour);
}
