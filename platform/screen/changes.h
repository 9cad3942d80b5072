#pragma once
// What changed in the picture, so that a backend can tell "did the picture change?" from one
// number instead of comparing the whole screen, and render and upload only the rows that did.
// The count moves only when a write changed a value (of a pixel, a text cell or a palette
// entry); each row of the frame remembers the count of its last change. A palette change, a
// mode switch or a clear changes every row.
#include <cstdint>

namespace pc {

// Rows of the frame: graphics modes, the rows of screen memory; text mode, the pixel rows of
// the text grid (a cell row covers cellHeightPx of them).
constexpr int maxFrameRows = 480;

std::uint64_t screenGeneration();
// The generation of the last change of frame row `rowPx` (0 when it never changed).
std::uint64_t rowGeneration(int rowPx);

// For the platform's own writers, after a value really changed.
void noteRowsChanged(int firstRowPx, int lastRowPx);
void noteScreenChanged();

} // namespace pc
