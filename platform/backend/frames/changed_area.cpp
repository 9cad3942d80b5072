/*
 * Finds the rectangle of the frame that has to be drawn again and, in the same pass, brings the
 * copy of what is on show up to date. takeChangedArea either takes the whole screen or joins the
 * bounds of three sources: memory rows written since the last call, the old and new places of
 * pointer and cursor, and text rows that blink. The copy is both input and output, so the caller
 * must draw what a call returns: a difference once taken is not reported again.
 */
#include "platform/backend/frames/changed_area.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/screen/changes.h"

namespace pc {

namespace {

// These sizes bound only the area to draw again; a pointer drawn larger than this would leave
// traces behind when it moves.
constexpr int pointerWidthPx = 11;
constexpr int pointerHeightPx = 16;
constexpr int inputCursorHeightPx = 2; // the underline at the foot of the cell

// The copy can be compared place by place only while both have the same layout. The equal vector
// sizes also matter to takeRun, which uses one index, worked out from the screen, for both.
bool sameShape(const ShownPicture& shown, const Screen& screen)
{
    return shown.mode == screen.mode && shown.widthPx == screen.widthPx &&
           shown.heightPx == screen.heightPx && shown.cellHeightPx == screen.cellHeightPx &&
           shown.textCols == screen.textCols && shown.pixels.size() == screen.pixels.size() &&
           shown.cells.size() == screen.cells.size();
}

// What is drawn over screen memory. The fields of a hidden part keep their zeros, so the default
// comparison does not see a hidden pointer or cursor move.
struct Overlay {
    bool pointerShown = false;
    int pointerXPx = 0, pointerYPx = 0;
    bool inputCursorShown = false;
    int cursorRow = 0, cursorCol = 0, cursorColour = 0;
    bool operator==(const Overlay&) const = default;
};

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
        // Rows count from 1. The inner max is for a screen without text rows, where std::clamp
        // would get a high bound below its low one, which is undefined.
        overlay.cursorRow = std::clamp(screen.cursorRow, 1, std::max(screen.textRows, 1));
        overlay.cursorCol = screen.cursorCol;
        overlay.cursorColour = screen.foreground;
    }
    return overlay;
}

Overlay overlayOf(const ShownPicture& shown)
{
    // The values follow the order in which Overlay declares its fields; swapping two int fields
    // there would mix them up here without an error.
    return {shown.pointerShown, shown.pointerXPx, shown.pointerYPx,  shown.inputCursorShown,
            shown.cursorRow,    shown.cursorCol,  shown.cursorColour};
}

void addOverlay(ChangedArea& area, const Overlay& overlay, const Screen& screen)
{
    if (overlay.pointerShown) {
        area.rows.add(overlay.pointerYPx, overlay.pointerYPx + pointerHeightPx - 1);
        area.columns.add(overlay.pointerXPx, overlay.pointerXPx + pointerWidthPx - 1);
    }
    if (overlay.inputCursorShown) {
        // With cells 16 pixels high, a cursor in row 3 has its foot at 3 * 16 - 1 = 47 and covers
        // pixel rows 46 and 47.
        const int bottomPx = overlay.cursorRow * screen.cellHeightPx - 1;
        area.rows.add(bottomPx - inputCursorHeightPx + 1, bottomPx);
        // The column is clamped here, not in overlayOf: with 80 columns of 8 pixels, column 81 is
        // taken as the last one, pixels 632 to 639.
        const int col = std::clamp(overlay.cursorCol, 1, std::max(screen.textCols, 1)) - 1;
        area.columns.add(col * screen.cellWidthPx, (col + 1) * screen.cellWidthPx - 1);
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

void addBlinkingText(ChangedArea& area, const Screen& screen)
{
    for (int row = 0; row < screen.textRows; ++row) {
        // Stops at the first row that the cells do not fill, as any_of would read past their end.
        if (screen.cells.size() < static_cast<std::size_t>((row + 1) * screen.textCols))
            return;
        const auto first = screen.cells.begin() + row * screen.textCols;
        // An attribute of 16 or more marks text that blinks. One such cell puts its row in the
        // area across the full width, so the search can stop at the first.
        if (std::any_of(first, first + screen.textCols,
                        [](const TextCell& cell) { return cell.attr >= 16; })) {
            area.rows.add(row * screen.cellHeightPx, (row + 1) * screen.cellHeightPx - 1);
            area.columns.add(0, screen.widthPx - 1);
        }
    }
}

// The span [first, end) of a run from its first to its last place where `now` and `shown`
// differ; first == end when they do not.
struct Differing {
    std::size_t first, end;
};

template <typename Value>
Differing differingSpan(const Value* now, const Value* shown, std::size_t count)
{
    const std::size_t first =
        static_cast<std::size_t>(std::mismatch(now, now + count, shown).first - now);
    if (first == count)
        return {count, count};
    // The scan back needs no bound: the place at `first` differs, so it stops at first + 1 at the
    // latest.
    std::size_t end = count;
    while (now[end - 1] == shown[end - 1])
        --end;
    return {first, end};
}

// Pixel rows compared eight pixels at a time: the trace redraws a hundred and more of them at
// every refresh.
Differing differingSpan(const std::uint8_t* now, const std::uint8_t* shown, std::size_t count)
{
    // Other byte orders go through the template above; the explicit argument picks it, as a plain
    // call would choose this overload again.
    if constexpr (std::endian::native != std::endian::little)
        return differingSpan<std::uint8_t>(now, shown, count);
    const auto wordAt = [](const std::uint8_t* bytes) {
        // memcpy, because a run may start at an address that is not aligned for a 64-bit read.
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    };
    std::size_t first = 0;
    while (first + 8 <= count && wordAt(now + first) == wordAt(shown + first))
        first += 8;
    while (first < count && now[first] == shown[first])
        ++first;
    if (first == count)
        return {count, count};
    std::size_t end = count;
    // A word is dropped only while it lies wholly at or after `first`. In a run of 20 bytes that
    // differs at 13 alone, `first` steps to 8 and then to 13; 20 is less than 13 + 8, so the byte
    // loop below does the rest and the span is {13, 14}.
    while (end >= first + 8 && wordAt(now + end - 8) == wordAt(shown + end - 8))
        end -= 8;
    while (now[end - 1] == shown[end - 1])
        --end;
    return {first, end};
}

// Copies what differs of a run of screen memory into the shown copy; returns the span of the
// run that differed (its first and last differing places), empty when none did.
template <typename Value>
RowBand takeRun(std::vector<Value>& shown, const std::vector<Value>& now, std::size_t first,
                std::size_t count)
{
    const Differing differing = differingSpan(&now[first], &shown[first], count);
    if (differing.first == differing.end)
        return {};
    std::copy(&now[first + differing.first], &now[first + differing.end],
              &shown[first + differing.first]);
    // The span's end is exclusive and a band's last place inclusive, so {13, 14} becomes 13 to 13.
    // Both count from the start of the run, which makes them columns.
    return {static_cast<int>(differing.first), static_cast<int>(differing.end) - 1};
}

// The rows written since the picture on show, compared with it: only what differs counts.
void addChangedMemory(ChangedArea& area, ShownPicture& shown, const Screen& screen)
{
    if (screen.mode == 0) {
        const auto cols = static_cast<std::size_t>(screen.textCols);
        for (int row = 0; row < screen.textRows; ++row) {
            const int topPx = row * screen.cellHeightPx;
            // A text row is judged by its top pixel row alone, so a write to a cell is seen here
            // only if it gave that pixel row a newer generation.
            if (rowGeneration(topPx) <= shown.generation)
                continue;
            const RowBand changed =
                takeRun(shown.cells, screen.cells, static_cast<std::size_t>(row) * cols, cols);
            if (changed.empty())
                continue;
            area.rows.add(topPx, topPx + screen.cellHeightPx - 1);
            // Cells 2 to 4, each 8 pixels wide, give pixel columns 16 to 39.
            area.columns.add(changed.firstPx * screen.cellWidthPx,
                             (changed.lastPx + 1) * screen.cellWidthPx - 1);
        }
        return;
    }
    const auto widthPx = static_cast<std::size_t>(screen.widthPx);
    for (int row = 0; row < screen.heightPx; ++row) {
        if (rowGeneration(row) <= shown.generation)
            continue;
        const RowBand changed =
            takeRun(shown.pixels, screen.pixels, static_cast<std::size_t>(row) * widthPx, widthPx);
        if (changed.empty())
            continue;
        area.rows.add(row, row);
        area.columns.add(changed.firstPx, changed.lastPx);
    }
}

// Leaves out the generation, the blink phase and the overlay, which takeChangedArea sets after
// either branch.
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

ChangedArea takeChangedArea(ShownPicture& shown, const Screen& screen, const MouseState& mouse,
                            bool blinkOn)
{
    const Overlay overlay = overlayOf(screen, mouse, blinkOn);
    ChangedArea area;
    // A new palette can recolour pixels whose indices stayed the same, which comparing memory
    // would miss, so it takes the whole frame too.
    if (!shown.valid || !sameShape(shown, screen) || shown.palette != screen.palette) {
        takeWhole(shown, screen);
        area = {{0, screen.heightPx - 1}, {0, screen.widthPx - 1}};
    } else {
        if (shown.generation != screenGeneration())
            addChangedMemory(area, shown, screen);
        if (!(overlayOf(shown) == overlay)) {
            // The old place is drawn again to remove the pointer or cursor, the new one to show
            // it.
            addOverlay(area, overlayOf(shown), screen);
            addOverlay(area, overlay, screen);
        }
        if (screen.mode == 0 && shown.blinkOn != blinkOn)
            addBlinkingText(area, screen);
    }
    // Must come after addChangedMemory, which compares the rows with the old value; set earlier,
    // it would make new writes look already shown.
    shown.generation = screenGeneration();
    shown.blinkOn = blinkOn;
    keepOverlay(shown, overlay);
    // The pointer may hang over an edge: at x 315 on a screen 320 wide it spans 315 to 325, which
    // is cut to 319.
    const RowBand rows{std::max(area.rows.firstPx, 0),
                       std::min(area.rows.lastPx, screen.heightPx - 1)};
    const RowBand columns{std::max(area.columns.firstPx, 0),
                          std::min(area.columns.lastPx, screen.widthPx - 1)};
    if (rows.empty() || columns.empty())
        return {};
    return {rows, columns};
}

RowBand takeChangedRows(ShownPicture& shown, const Screen& screen, const MouseState& mouse,
                        bool blinkOn)
{
    return takeChangedArea(shown, screen, mouse, blinkOn).rows;
}

} // namespace pc
