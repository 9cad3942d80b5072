// Prompted input on the screen: the prompt as it stands, then the typed line with echo and
// a visible cursor; Backspace deletes, Enter ends. A line that does not fit the items asked
// for gets "Redo from start" and the prompt again.
#include <optional>
#include <string>

#include "platform/devices/keyboard.h"
#include "platform/screen/pixels.h"
#include "platform/screen/screen.h"
#include "platform/text/input.h"
#include "platform/text/output.h"

namespace pc {
namespace {

constexpr std::size_t maxLineLength = 255;
constexpr char enterKey = 13, backspaceKey = 8;

// Shows the input cursor for as long as a line is being typed, also when the wait ends by
// a failure or a stop.
struct InputCursor {
    InputCursor() { mutableScreen().inputCursorShown = true; }
    ~InputCursor() { mutableScreen().inputCursorShown = false; }
    InputCursor(const InputCursor&) = delete;
    InputCursor& operator=(const InputCursor&) = delete;
};

void blankCell(int row, int col)
{
    Screen& s = mutableScreen();
    if (s.mode == 0) {
        const std::size_t index = static_cast<std::size_t>((row - 1) * s.textCols + (col - 1));
        if (index < s.cells.size())
            writeCell(s, index, TextCell{' ', static_cast<std::uint8_t>(s.foreground & 31), 0});
        return;
    }
    const int left = (col - 1) * s.cellWidthPx, top = (row - 1) * s.cellHeightPx;
    for (int y = top; y < top + s.cellHeightPx && y < s.heightPx; ++y) {
        for (int x = left; x < left + s.cellWidthPx && x < s.widthPx; ++x)
            writePixel(s, x, y, 0);
    }
}

// The last typed character blanked and the cursor on its cell. A character in the row's last
// cell left the cursor there with a wrap pending: that cell is the one to blank, and the wrap
// is cancelled so the next key lands there again. Otherwise the cursor goes one cell back,
// onto the previous row's last cell when it stands at a row's start.
void eraseLastCharacter()
{
    Screen& s = mutableScreen();
    int row = s.cursorRow, col = s.cursorCol;
    if (s.wrapPending) {
        s.wrapPending = false;
    } else if (col > 1) {
        --col;
    } else if (row > 1) {
        --row;
        col = s.textCols;
    } else {
        return;
    }
    blankCell(row, col);
    s.cursorRow = row;
    s.cursorCol = col;
}

bool isTypable(const std::string& key)
{
    return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127;
}

std::string readTypedLine()
{
    InputCursor cursor;
    TextReading reading; // a paste types into the line up to its line end, and no further
    std::string line;
    for (;;) {
        const std::string key = waitForKey();
        if (key.size() == 1 && key[0] == enterKey)
            break;
        if (key.size() == 1 && key[0] == backspaceKey && !line.empty()) {
            line.pop_back();
            eraseLastCharacter();
        } else if (isTypable(key) && line.size() < maxLineLength) {
            line += key;
            print(key, PrintEnd::none);
        }
    }
    return line;
}

} // namespace

std::vector<Item> inputItems(const std::string& prompt, const std::vector<ItemKind>& kinds)
{
    for (;;) {
        print(prompt, PrintEnd::none);
        const std::string line = readTypedLine();
        print("", PrintEnd::newline);
        if (std::optional<std::vector<Item>> items = splitInputLine(line, kinds))
            return std::move(*items);
        print("Redo from start", PrintEnd::newline);
    }
}

std::string inputString(const std::string& prompt)
{
    return inputItems(prompt, {ItemKind::string}).front().text;
}

} // namespace pc
