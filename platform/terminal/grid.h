#pragma once
// The cells of a terminal screen, kept by row: a scroll of whole rows (a line feed at the
// bottom, lines inserted or deleted) moves the rows' order and blanks the rows it frees, so
// that it costs a row's cells, not the screen's.
#include <vterm.h>

#include <array>
#include <cstdint>
#include <vector>

namespace pc {

// What a cell is drawn with; a cell keeps the pen it was written or erased with.
struct TerminalPen {
    VTermColor foreground{};
    VTermColor background{};
    bool bold = false;
    bool reverse = false;
    bool protectedCell = false; // kept by a selective erase
};

// The right half of a wide character, in place of its first code point.
constexpr std::uint32_t wideCharacterRightHalf = 0xFFFFFFFFu;

struct TerminalCell {
    std::array<std::uint32_t, VTERM_MAX_CHARS_PER_CELL> chars{}; // ends at the first 0
    TerminalPen pen;
};

class TerminalGrid {
  public:
    TerminalGrid(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    const TerminalCell& at(int row, int col) const { return cells_[offsetOf(row, col)]; }
    TerminalCell& at(int row, int col) { return cells_[offsetOf(row, col)]; }

    void putGlyph(const VTermGlyphInfo& glyph, VTermPos pos, const TerminalPen& pen);
    // Blanks take the pen as it is (reverse and bold too), as the library's screen does.
    void erase(VTermRect rect, bool selective, const TerminalPen& pen);
    void scroll(VTermRect rect, int downward, int rightward, const TerminalPen& pen);

  private:
    std::size_t offsetOf(int row, int col) const
    {
        return static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(row)] + col);
    }
    void rotateRows(int startRow, int endRow, int downward);
    void moveCells(VTermRect dest, VTermRect src);

    int rows_;
    int cols_;
    std::vector<TerminalCell> cells_;
    std::vector<int> rowStart_; // where each row's cells begin in cells_, top row first
};

} // namespace pc
