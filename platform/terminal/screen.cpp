/*
 * Runs a command's output through the filter into the terminal library, whose callbacks draw into
 * one of two grids, and copies the result to the PC's text screen when show is called. The
 * callbacks also keep the current pen and the cursor, alternate-screen and reverse-screen flags,
 * which later drawing and reading depend on. What the library wants to send back to the command
 * waits inside it until takeAnswers collects it.
 */
#include "platform/terminal/screen.h"

#include <algorithm>

#include "platform/screen/pixels.h"
#include "platform/screen/screen.h"
#include "platform/terminal/cells.h"

namespace pc {

VTermStateCallbacks TerminalScreen::stateCallbacks()
{
    VTermStateCallbacks callbacks{};
    callbacks.putglyph = &TerminalScreen::onPutGlyph;
    callbacks.scrollrect = &TerminalScreen::onScrollRect;
    callbacks.erase = &TerminalScreen::onErase;
    callbacks.setpenattr = &TerminalScreen::onSetPenAttr;
    callbacks.settermprop = &TerminalScreen::onTermProp;
    return callbacks;
}

TerminalScreen::TerminalScreen(int rows, int cols)
    : vterm_(vterm_new(rows, cols)), primary_(rows, cols), alternate_(rows, cols)
{
    // Static because the library keeps the pointer, not a copy, so the table must outlive each
    // screen that uses it.
    static const VTermStateCallbacks callbacks = stateCallbacks();
    vterm_set_utf8(vterm_, 1);
    state_ = vterm_obtain_state(vterm_);
    vterm_state_set_callbacks(state_, &callbacks, this);
    // The reset comes after the callbacks are set, since it reports the initial pen and properties
    // through them. By now both grids exist for it to draw into.
    vterm_state_reset(state_, 1);
}

TerminalScreen::~TerminalScreen()
{
    // This frees the state as well; it belongs to the library's terminal and must not be freed
    // separately.
    vterm_free(vterm_);
}

int TerminalScreen::onPutGlyph(VTermGlyphInfo* info, VTermPos pos, void* user)
{
    // The user pointer is the object handed over in the constructor.
    auto* self = static_cast<TerminalScreen*>(user);
    self->shownGrid().putGlyph(*info, pos, self->pen_);
    return 1;
}

int TerminalScreen::onScrollRect(VTermRect rect, int downward, int rightward, void* user)
{
    auto* self = static_cast<TerminalScreen*>(user);
    self->shownGrid().scroll(rect, downward, rightward, self->pen_);
    // Returning 1 tells the library that the scroll is done; on 0 it would break it up into moves
    // and erasures of its own.
    return 1;
}

int TerminalScreen::onErase(VTermRect rect, int selective, void* user)
{
    auto* self = static_cast<TerminalScreen*>(user);
    self->shownGrid().erase(rect, selective != 0, self->pen_);
    return 1;
}

// Of the pen, only what the PC's text cells can show is kept.
int TerminalScreen::onSetPenAttr(VTermAttr attr, VTermValue* value, void* user)
{
    // Attributes arrive one at a time and stay in force until changed; the grid copies the pen
    // into the cells it writes. Colours are kept as the library gives them and become PC colours
    // in show.
    TerminalPen& pen = static_cast<TerminalScreen*>(user)->pen_;
    switch (attr) {
    case VTERM_ATTR_BOLD: pen.bold = value->boolean != 0; break;
    case VTERM_ATTR_REVERSE: pen.reverse = value->boolean != 0; break;
    case VTERM_ATTR_FOREGROUND: pen.foreground = value->color; break;
    case VTERM_ATTR_BACKGROUND: pen.background = value->color; break;
    default: break;
    }
    return 1;
}

int TerminalScreen::onTermProp(VTermProp prop, VTermValue* value, void* user)
{
    auto* self = static_cast<TerminalScreen*>(user);
    // Meaningful just for the three properties tested below; others carry a number or a string in
    // the same union.
    const bool on = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORVISIBLE)
        self->cursorVisible_ = on;
    else if (prop == VTERM_PROP_ALTSCREEN)
        self->altScreen_ = on;
    else if (prop == VTERM_PROP_REVERSE)
        self->reverseScreen_ = on;
    return 1;
}

void TerminalScreen::write(std::string_view bytes)
{
    // The result may be empty while a sequence is incomplete: ESC [ 3 is held back, and a
    // following 1m releases the whole of it.
    const std::string safe = filter_.pass(bytes);
    if (!safe.empty())
        vterm_input_write(vterm_, safe.data(), safe.size());
}

void TerminalScreen::endOutput()
{
    // Without this, an unfinished control string would swallow whatever is written next.
    filter_.endOutput();
}

std::string TerminalScreen::takeAnswers()
{
    std::string answers;
    char buffer[4096];
    std::size_t length = 0;
    // Reading removes what it returns, so the loop runs until the library has nothing left, and
    // longer answers come in pieces.
    while ((length = vterm_output_read(vterm_, buffer, sizeof buffer)) > 0)
        answers.append(buffer, length);
    return answers;
}

TerminalCell TerminalScreen::cellAt(int row, int col) const
{
    TerminalCell cell = (altScreen_ ? alternate_ : primary_).at(row, col);
    // Unequal flags mean reversed, so a reversed cell on a reversed screen looks normal. The cell
    // is a copy, and the grid keeps its own flag.
    cell.pen.reverse = cell.pen.reverse != reverseScreen_;
    return cell;
}

void TerminalScreen::show()
{
    VTermPos cursor{};
    vterm_state_get_cursorpos(state_, &cursor);
    Screen& pcScreen = mutableScreen();
    // The smallest of the three sizes keeps both the reads from the grid and the writes to the
    // PC's screen in range; PC cells beyond it are left as they were.
    const int shownRows = std::min({terminalRowsShown, pcScreen.textRows, rows()});
    const int shownCols = std::min({terminalColsShown, pcScreen.textCols, cols()});
    for (int row = 0; row < shownRows; ++row) {
        for (int col = 0; col < shownCols; ++col)
            writeCell(pcScreen, static_cast<std::size_t>(row * pcScreen.textCols + col),
                      textCellOf(state_, cellAt(row, col)));
    }
    // The library counts rows and columns from 0 and the PC's cursor from 1, so the top left
    // corner becomes 1, 1.
    pcScreen.cursorRow = cursor.row + 1;
    pcScreen.cursorCol = cursor.col + 1;
    pcScreen.inputCursorShown = cursorVisible_;
}

} // namespace pc
