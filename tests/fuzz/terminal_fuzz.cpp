// Any bytes as a host command's output, cut into reads of a size the first byte chooses, into
// the terminal screen and out to the PC's text cells: nothing crashes or hangs, and the cells
// and the cursor stay on the 80x50 screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "platform/terminal/screen.h"

namespace {

bool prepareTextScreen()
{
    pc::resetMachine();
    pc::setMode(0);
    pc::setTextSize(80, 50);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = prepareTextScreen();
    (void)ready;
    if (size == 0)
        return 0;
    const std::size_t readSize = data[0] % 32 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    pc::TerminalScreen terminal(50, 80);
    for (std::size_t at = 0; at < bytes.size(); at += readSize) {
        terminal.write(bytes.substr(at, readSize));
        terminal.takeAnswers();
    }
    terminal.show();
    const pc::Screen& shown = pc::screen();
    if (shown.cursorRow < 1 || shown.cursorRow > 50 || shown.cursorCol < 1 ||
        shown.cursorCol > 80 || shown.cells.size() != 80u * 50u)
        std::abort();
    for (const pc::TextCell& cell : shown.cells) {
        if (cell.attr > 15 || cell.background > 7)
            std::abort();
    }
    return 0;
}
