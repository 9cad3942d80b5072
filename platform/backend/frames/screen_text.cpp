/*
 * Turns the screen's character cells into UTF-8 text with two trims: rowText drops the blanks at
 * the end of a row, and screenText joins the rows and drops the blank ones at the bottom.
 */
#include "platform/backend/frames/screen_text.h"

#include <algorithm>

#include "platform/base/cp437.h"
#include "platform/base/utf8.h"

namespace pc {
namespace {

bool isBlank(std::uint8_t ch)
{
    return ch == ' ' || ch == 0;
}

std::string rowText(const Screen& screen, int row)
{
    const std::size_t first = static_cast<std::size_t>(row) * screen.textCols;
    std::size_t end = first + static_cast<std::size_t>(screen.textCols);
    while (end > first && isBlank(screen.cells[end - 1].ch))
        --end;
    std::string text;
    for (std::size_t index = first; index < end; ++index) {
        const std::uint8_t ch = screen.cells[index].ch;
        // A NUL within the row becomes a space, so what follows keeps its column.
        appendUtf8(text, ch == 0 ? U' ' : cp437ToUnicode(ch));
    }
    return text;
}

} // namespace

std::string screenText(const Screen& screen)
{
    std::string text;
    std::size_t keptSize = 0; // of the text up to the last row that is not blank
    // Counts only rows stored in full; the 1 avoids a division by zero.
    const int rowsStored = static_cast<int>(screen.cells.size()) / std::max(screen.textCols, 1);
    for (int row = 0; row < std::min(screen.textRows, rowsStored); ++row) {
        if (row > 0)
            text += '\n';
        const std::string line = rowText(screen, row);
        text += line;
        if (!line.empty())
            keptSize = text.size();
    }
    text.resize(keptSize);
    return text;
}

} // namespace pc
