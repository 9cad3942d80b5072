#include "shell/desktop/exit_sequence.h"

#include "platform/dos/system.h"
#include "platform/files/files.h"
#include "platform/screen/screen.h"
#include "platform/text/output.h"
#include "shell/desktop/press.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/buttons.h"
#include "toolkit/frames.h"

namespace shell {

namespace {

constexpr long exitPauseSteps = 100001;
constexpr long messagePauseSteps = 1280001;

// The blanks belong to the text: they widen the area that melts.
const std::string farewellText = "Ahora Puede apagar su equipo        ";

// Attribute i becomes red level 4 * i, so the whole screen turns into a ramp of reds.
void setRedRamp()
{
    for (int i = 0; i <= 15; ++i)
        pc::setPaletteEntry(i, 4L * i);
}

// One pass of the melt, rewriting in place: a pixel may read a left neighbour already
// changed in this pass, while the row below still holds the previous pass's colours.
void meltPass(int left, int top, int right, int bottom)
{
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const int r = static_cast<int>(3 * pc::randomUnit());
            const int a = pc::readPixel(x + r - 1, y);
            const int b = pc::readPixel(x, y + 1);
            const int colour = (a + b) / 2 - r;
            pc::setPixel(x, y, colour < 0 ? 0 : colour);
        }
    }
}

} // namespace

void showFadingMessage(int column, int row, const std::string& text, int passes)
{
    pc::setTextColour(15);
    pc::locate(row, column);
    pc::print(text);
    pc::pauseSteps(messagePauseSteps);
    setRedRamp();
    const int cellWidthPx = pc::screen().cellWidthPx;
    const int cellHeightPx = pc::screen().cellHeightPx;
    const int length = static_cast<int>(text.size());
    // One pixel wider and higher than the text's cells.
    const int left = (column - 1) * cellWidthPx;
    const int right = (column + length - 1) * cellWidthPx;
    const int top = (row - 1) * cellHeightPx;
    const int bottom = row * cellHeightPx;
    for (int pass = 0; pass < passes; ++pass)
        meltPass(left, top, right, bottom);
}

void runExitSequence()
{
    toolkit::drawExitIcon(616, 8, 1);
    runPressPause();
    toolkit::drawExitIcon(616, 8, 0);
    toolkit::growOpenWindow(toolkit::WindowKind::frame, 101, 100, 120, 395, 120, 0.26f, 196, 1);
    toolkit::drawBitmapText(107, 107, "Exiting Tolvex...", 15);
    toolkit::drawBitmapText(107, 127, "Shutting down variables...", 0);
    pc::closeFile(1);
    pc::closeFile(2);
    toolkit::drawBitmapText(107, 137, "Restoring Graphic mode and Exit...", 0);
    pc::pauseSteps(exitPauseSteps);
    showFadingMessage(14, 12, farewellText, 80);
    // Straight to text mode with its own row count, not through setScreenMode.
    pc::setMode(0);
    pc::clearScreen();
    pc::endProgram(0);
}

} // namespace shell
