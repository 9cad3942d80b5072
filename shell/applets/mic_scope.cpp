// The microphone trace: one sample per pass from the sound card's direct input, joined to the
// previous one by a line, one column per sample, in reds brighter for higher bytes.
#include "shell/applets/mic_scope.h"

#include "platform/pc.h"
#include "shell/desktop/desktop.h"
#include "shell/desktop/screen_mode.h"

namespace applets {

namespace {

constexpr int traceWidthPx = 320;

void setRedPalette()
{
    for (int attribute = 1; attribute <= 15; ++attribute) {
        pc::setPaletteEntry(attribute, 4 * attribute);
    }
}

// No status bit is polled: the command is written and the data port read straight away.
void drawNextSample(int x)
{
    pc::outPort(pc::ports::soundCommand, pc::sound::directInput);
    const int sample = pc::inPort(pc::ports::soundReadData);
    const int colour = pc::inPort(pc::ports::soundReadData) / 16;
    pc::drawLineFromPen(x, sample, colour);
}

} // namespace

void runMicScope()
{
    shell::setScreenMode(13);
    setRedPalette();
    int x = 0;
    while (pc::readKey() != "\x1b") {
        if (x == traceWidthPx) {
            x = 0;
            pc::clearScreen(); // also puts the pen back at the centre
            continue;
        }
        drawNextSample(x);
        ++x;
    }
    shell::setScreenMode(12);
    shell::drawDesktop();
}

} // namespace applets
