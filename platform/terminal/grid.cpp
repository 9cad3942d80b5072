/*
 * Stores the terminal's cells in one flat array and finds each row through a table of starting
 * offsets, so the order of rows on screen may differ from their order in memory. Glyphs and
 * erasures reach their cells through that table. A scroll either rotates the table or copies
 * cells, and then has erase blank what was freed.
 */
#include "platform/terminal/grid.h"

#include <algorithm>
#include <cstdlib>

namespace pc {

// With 80 columns, row 2 starts at offset 160. Later changes just reorder these offsets, so each
// stays in the table once and no two rows share cells.
TerminalGrid::TerminalGrid(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)),
      rowStart_(static_cast<std::size_t>(rows))
{
    for (int row = 0; row < rows; ++row)
        rowStart_[static_cast<std::size_t>(row)] = row * cols;
}

void TerminalGrid::putGlyph(const VTermGlyphInfo& glyph, VTermPos pos, const TerminalPen& pen)
{
    if (pos.row < 0 || pos.row >= rows_ || pos.col < 0 || pos.col >= cols_)
        return;
    TerminalCell& cell = at(pos.row, pos.col);
    std::size_t i = 0;
    // A glyph with no code points empties the cell but leaves its colours, since the pen is copied
    // inside the loop.
    for (; i < cell.chars.size() && glyph.chars[i] != 0; ++i) {
        cell.chars[i] = glyph.chars[i];
        cell.pen = pen;
    }
    if (i < cell.chars.size())
        cell.chars[i] = 0;
    // A glyph of width 2 at column 10 marks column 11; at the last column there is nothing to
    // mark.
    for (int col = pos.col + 1; col < pos.col + glyph.width && col < cols_; ++col)
        at(pos.row, col).chars[0] = wideCharacterRightHalf;
    // Set after the loop, because copying the pen overwrites the cell's protection.
    cell.pen.protectedCell = glyph.protected_cell != 0;
}

void TerminalGrid::erase(VTermRect rect, bool selective, const TerminalPen& pen)
{
    // Blanks are unprotected whatever the pen says, so a later selective erase may take them
    // again.
    TerminalPen blank = pen;
    blank.protectedCell = false;
    for (int row = std::max(rect.start_row, 0); row < std::min(rect.end_row, rows_); ++row) {
        for (int col = std::max(rect.start_col, 0); col < std::min(rect.end_col, cols_); ++col) {
            TerminalCell& cell = at(row, col);
            if (selective && cell.pen.protectedCell)
                continue;
            cell.chars[0] = 0;
            cell.pen = blank;
        }
    }
}

// As the library scrolls a rectangle: what moves out of it is lost, what moves in is blank.
void TerminalGrid::scroll(VTermRect rect, int downward, int rightward, const TerminalPen& pen)
{
    const int height = rect.end_row - rect.start_row;
    const int width = rect.end_col - rect.start_col;
    // Nothing in the rectangle survives such a shift. Leaving here also keeps the shift smaller
    // than the rectangle, which rotateRows needs to stay inside its range.
    if (std::abs(downward) >= height || std::abs(rightward) >= width) {
        erase(rect, false, pen);
        return;
    }
    // The row table can move just whole rows, so a narrower rectangle or a sideways shift has to
    // copy cells.
    if (rightward == 0 && rect.start_col == 0 && rect.end_col == cols_) {
        rotateRows(rect.start_row, rect.end_row, downward);
    } else {
        // Both rectangles shrink to the part that survives: columns 10 to 20 with rightward 2 give
        // source 12 to 20 and destination 10 to 18.
        VTermRect dest = rect, src = rect;
        (rightward >= 0 ? dest.end_col : dest.start_col) -= rightward;
        (rightward >= 0 ? src.start_col : src.end_col) += rightward;
        (downward >= 0 ? dest.end_row : dest.start_row) -= downward;
        (downward >= 0 ? src.start_row : src.end_row) += downward;
        moveCells(dest, src);
    }
    // The rectangle now shrinks to the freed strip: rows 5 to 10 moved up by 2 leave rows 8 and 9.
    // This must follow the move, as erase looks rows up in their new order.
    if (downward > 0)
        rect.start_row = rect.end_row - downward;
    else if (downward < 0)
        rect.end_row = rect.start_row - downward;
    if (rightward > 0)
        rect.start_col = rect.end_col - rightward;
    else if (rightward < 0)
        rect.end_col = rect.start_col - rightward;
    erase(rect, false, pen);
}

// Rows startRow to endRow (exclusive) move up by `downward` (down when negative); the rows
// that wrap round are the ones the scroll frees.
void TerminalGrid::rotateRows(int startRow, int endRow, int downward)
{
    const auto first = rowStart_.begin() + startRow;
    const auto last = rowStart_.begin() + endRow;
    // The second argument becomes the new first row: starts 0, 80, 160 turn into 80, 160, 0 for
    // downward 1 and into 160, 0, 80 for -1.
    std::rotate(first, downward > 0 ? first + downward : last + downward, last);
}

void TerminalGrid::moveCells(VTermRect dest, VTermRect src)
{
    const int downward = src.start_row - dest.start_row;
    const int count = dest.end_col - dest.start_col;
    // Where the rectangles overlap, a row must be read before it is overwritten: moving up starts
    // at the top, moving down at the bottom.
    const bool topFirst = downward >= 0;
    for (int i = 0; i < dest.end_row - dest.start_row; ++i) {
        const int row = topFirst ? dest.start_row + i : dest.end_row - 1 - i;
        const auto from =
            cells_.begin() + static_cast<long>(offsetOf(row + downward, src.start_col));
        const auto to = cells_.begin() + static_cast<long>(offsetOf(row, dest.start_col));
        // The same holds within a row shifted sideways, where the copy to the right has to run
        // from its end.
        if (to <= from)
            std::copy(from, from + count, to);
        else
            std::copy_backward(from, from + count, to + count);
    }
}

} // namespace pc
