/*
 * Finds the pixel rows that differ from the picture last shown and brings the kept copy up to date
 * in the same pass. A copy marked invalid, or a new shape or palette, yields the whole screen;
 * otherwise written memory, the pointer and input cursor, and blinking text each add their rows.
 * Since the copy is overwritten while it is compared, a change is reported once: to get the same
 * rows again, `valid` must be cleared first.
 */
#include "platform/backend/window_frame.h"

#include <algorithm>

#include "platform/screen_changes.h"

namespace pc {

namespace {

constexpr int pointerHeightPx = 16;
constexpr int inputCursorHeightPx = 2; // the underline at the foot of the cell

// Equal vector sizes matter as much as the dimensions: takeRun later uses the same offsets in both
// copies without checking bounds.
bool sameShape(const ShownPicture& shown, const Screen& screen)
{
    return shown.mode == screen.mode && shown.widthPx == screen.widthPx &&
           shown.heightPx == screen.heightPx && shown.cellHeightPx == screen.cellHeightPx &&
           shown.textCols == screen.textCols && shown.pixels.size() == screen.pixels.size() &&
           shown.cells.size() == screen.cells.size();
}

// What is drawn over screen memory without being written to it, so row generations can't reveal
// its changes.
struct Overlay {
    bool pointerShown = false;
    int pointerXPx = 0, pointerYPx = 0;
    bool inputCursorShown = false;
    int cursorRow = 0, cursorCol = 0, cursorColour = 0;
    bool operator==(const Overlay&) const = default;
};

// Places stay zero while a thing is hidden, so moving a hidden pointer compares equal and causes
// no redraw.
Overlay overlayOf(const Screen& screen, const MouseState& mouse, bool blinkOn)
{
    Overlay overlay;
    overlay.pointerShown = mouse.showCounter == 0;
    if (overlay.pointerShown) {
        overlay.pointerXPx = mouse.xPx;
        overlay.pointerYPx = mouse.yPx;
    }
    overlay.inputCursorShown = screen.inputCursorShown && blinkOn;
    if (overlay.inputCursorShown) {
        // Rows count from 1; the inner max keeps the upper bound from falling below the lower,
        // which std::clamp requires.
        overlay.cursorRow = std::clamp(screen.cursorRow, 1, std::max(screen.textRows, 1));
        overlay.cursorCol = screen.cursorCol;
        overlay.cursorColour = screen.foreground;
    }
    return overlay;
}

// The values are matched by position, so their order must follow the fields of Overlay.
Overlay overlayOf(const ShownPicture& shown)
{
    return {shown.pointerShown, shown.pointerXPx, shown.pointerYPx,  shown.inputCursorShown,
            shown.cursorRow,    shown.cursorCol,  shown.cursorColour};
}

void addOverlay(RowBand& rows, const Overlay& overlay, int cellHeightPx)
{
    if (overlay.pointerShown)
        rows.add(overlay.pointerYPx, overlay.pointerYPx + pointerHeightPx - 1);
    if (overlay.inputCursorShown) {
        // With 16-pixel cells, cursor row 1 ends at pixel 15 and the underline takes rows 14 and
        // 15.
        const int bottomPx = overlay.cursorRow * cellHeightPx - 1;
        rows.add(bottomPx - inputCursorHeightPx + 1, bottomPx);
    }
}

void keepOverlay(ShownPicture& shown, const Overlay& overlay)
{
    shown.pointerShown = overlay.pointerShown;
    shown.pointerXPx = overlay.pointerXPx;
    shown.pointerYPx = overlay.pointerYPx;
    shown.inputCursorShown = overlay.inputCursorShown;
    shown.cursorRow = overlay.cursorRow;
    shown.cursorCol = overlay.cursorCol;
    shown.cursorColour = overlay.cursorColour;
}

void addBlinkingText(RowBand& rows, const Screen& screen)
{
    for (int row = 0; row < screen.textRows; ++row) {
        // Stops at the first row the cell memory doesn't fully hold, before an iterator could pass
        // its end.
        if (screen.cells.size() < static_cast<std::size_t>((row + 1) * screen.textCols))
            return;
        const auto first = screen.cells.begin() + row * screen.textCols;
        // An attribute of 16 or more marks a blinking cell; one is enough to add the whole text
        // row.
        if (std::any_of(first, first + screen.textCols,
                        [](const TextCell& cell) { return cell.attr >= 16; }))
            rows.add(row * screen.cellHeightPx, (row + 1) * screen.cellHeightPx - 1);
    }
}

// Copies a run of screen memory into the shown copy; true when it differed.
template <typename Value>
bool takeRun(std::vector<Value>& shown, const std::vector<Value>& now, std::size_t first,
             std::size_t count)
{
    if (std::equal(now.begin() + static_cast<long>(first),
                   now.begin() + static_cast<long>(first + count),
                   shown.begin() + static_cast<long>(first)))
        return false;
    std::copy_n(now.begin() + static_cast<long>(first), count,
                shown.begin() + static_cast<long>(first));
    return true;
}

// The rows written since the picture on show, compared with it: only those that differ count.
void addChangedMemory(RowBand& rows, ShownPicture& shown, const Screen& screen)
{
    if (screen.mode == 0) {
        const auto cols = static_cast<std::size_t>(screen.textCols);
        for (int row = 0; row < screen.textRows; ++row) {
            const int topPx = row * screen.cellHeightPx;
            // The generation at the top pixel row stands for the whole text row. Testing it first
            // spares unwritten rows the comparison.
            if (rowGeneration(topPx) > shown.generation &&
                takeRun(shown.cells, screen.cells, static_cast<std::size_t>(row) * cols, cols))
                rows.add(topPx, topPx + screen.cellHeightPx - 1);
        }
        return;
    }
    const auto widthPx = static_cast<std::size_t>(screen.widthPx);
    for (int row = 0; row < screen.heightPx; ++row) {
        if (rowGeneration(row) > shown.generation &&
            takeRun(shown.pixels, screen.pixels, static_cast<std::size_t>(row) * widthPx, widthPx))
            rows.add(row, row);
    }
}

// Leaves the generation, blink phase and overlay to takeChangedRows, which stores them on both
// paths.
void takeWhole(ShownPicture& shown, const Screen& screen)
{
    shown.valid = true;
    shown.mode = screen.mode;
    shown.widthPx = screen.widthPx;
    shown.heightPx = screen.heightPx;
    shown.cellHeightPx = screen.cellHeightPx;
    shown.textCols = screen.textCols;
    shown.pixels = screen.pixels;
    shown.cells = screen.cells;
    shown.palette = screen.palette;
}

} // namespace

RowBand takeChangedRows(ShownPicture& shown, const Screen& screen, const MouseState& mouse,
                        bool blinkOn)
{
    const Overlay overlay = overlayOf(screen, mouse, blinkOn);
    RowBand rows;
    // A new palette can recolour pixels whose memory nobody wrote, so it too needs the whole
    // picture.
    if (!shown.valid || !sameShape(shown, screen) || shown.palette != screen.palette) {
        takeWhole(shown, screen);
        rows = {0, screen.heightPx - 1};
    } else {
        if (shown.generation != screenGeneration())
            addChangedMemory(rows, shown, screen);
        if (!(overlayOf(shown) == overlay)) {
            // Old place and new both count, one to erase and one to draw: a pointer going from y
            // 10 to 100 adds rows 10 to 25 and 100 to 115.
            addOverlay(rows, overlayOf(shown), screen.cellHeightPx);
            addOverlay(rows, overlay, screen.cellHeightPx);
        }
        if (screen.mode == 0 && shown.blinkOn != blinkOn)
            addBlinkingText(rows, screen);
    }
    // Stored after the comparisons, which still need the previous generation, blink phase and
    // overlay.
    shown.generation = screenGeneration();
    shown.blinkOn = blinkOn;
    keepOverlay(shown, overlay);
    // The overlay may reach past the screen: a pointer at y 195 of 200 rows adds up to 210, cut
    // here to 199.
    return {std::max(rows.firstPx, 0), std::min(rows.lastPx, screen.heightPx - 1)};
}

} // namespace pc
