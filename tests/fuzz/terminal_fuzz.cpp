// Any bytes as a host command's output, cut into reads of a size the first byte chooses, into
// the terminal screen and out to the PC's text cells: nothing crashes or hangs, and the cells
// and the cursor stay on the 80x50 screen; and the terminal's cells are the ones the library's
// own screen keeps for the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vterm.h>

#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "platform/terminal/filter.h"
#include "platform/terminal/screen.h"

namespace {

bool prepareTextScreen()
{
    pc::resetMachine();
    pc::setMode(0);
    pc::setTextSize(80, 50);
    return true;
}

bool sameCell(const pc::TerminalCell& ours, const VTermScreenCell& library)
{
    return ours.chars[0] == library.chars[0] &&
           vterm_color_is_equal(&ours.pen.foreground, &library.fg) &&
           vterm_color_is_equal(&ours.pen.background, &library.bg) &&
           ours.pen.bold == (library.attrs.bold != 0) &&
           ours.pen.reverse == (library.attrs.reverse != 0);
}

void checkAgainstTheLibrarysScreen(const pc::TerminalScreen& terminal, std::string_view bytes,
                                   std::size_t readSize)
{
    VTerm* vterm = vterm_new(50, 80);
    vterm_set_utf8(vterm, 1);
    VTermScreen* library = vterm_obtain_screen(vterm);
    vterm_screen_enable_altscreen(library, 1);
    vterm_screen_reset(library, 1);
    pc::TerminalFilter filter;
    for (std::size_t at = 0; at < bytes.size(); at += readSize) {
        const std::string safe = filter.pass(bytes.substr(at, readSize));
        vterm_input_write(vterm, safe.data(), safe.size());
    }
    VTermScreenCell cell{};
    for (int row = 0; row < 50; ++row) {
        for (int col = 0; col < 80; ++col) {
            vterm_screen_get_cell(library, VTermPos{row, col}, &cell);
            if (!sameCell(terminal.cellAt(row, col), cell))
                std::abort();
        }
    }
    vterm_free(vterm);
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
    checkAgainstTheLibrarysScreen(terminal, bytes, readSize);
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
