// Block copies: a rectangle of screen memory taken out and put back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/screen/pixels.h"
#include "platform/screen/screen.h"

namespace pc {

namespace {

// Copies one row of a block's pixels, each masked to the mode's colours; tells whether any
// pixel of screen memory changed. Eight pixels at a time where the mask keeps some bits.
bool copyBlockRow(const std::uint8_t* from, std::uint8_t* to, std::size_t count,
                  std::uint8_t colourMask)
{
    if (colourMask == 0xFF) {
        // The compare comes first so that a row already holding these pixels reports no change,
        // and putBlock then leaves the row's generation alone.
        if (std::memcmp(to, from, count) == 0)
            return false;
        std::memcpy(to, from, count);
        return true;
    }
    // The multiplication repeats the mask in all eight bytes: 0x0F becomes 0x0F0F0F0F0F0F0F0F.
    const std::uint64_t wideMask = 0x0101010101010101ull * colourMask;
    std::uint64_t differs = 0;
    std::size_t col = 0;
    for (; col + 8 <= count; col += 8) {
        std::uint64_t pixels = 0, stored = 0;
        // memcpy, because a row may start at any address, not only at a multiple of 8. Byte order
        // does not matter, as each byte gets the same mask.
        std::memcpy(&pixels, from + col, 8);
        std::memcpy(&stored, to + col, 8);
        pixels &= wideMask;
        differs |= pixels ^ stored;
        std::memcpy(to + col, &pixels, 8);
    }
    // The last count % 8 pixels: for a count of 21 the words cover 0 to 15 and this loop 16 to 20.
    for (; col < count; ++col) {
        const auto colour = static_cast<std::uint8_t>(from[col] & colourMask);
        differs |= static_cast<std::uint64_t>(to[col] ^ colour);
        to[col] = colour;
    }
    return differs != 0;
}

} // namespace

Block getBlock(double x1, double y1, double x2, double y2)
{
    spendNs(cost::serviceCallNs);
    Screen& s = mutableScreen();
    const long long ax = pixelCoordinate(x1), ay = pixelCoordinate(y1);
    const long long bx = pixelCoordinate(x2), by = pixelCoordinate(y2);
    // In text mode isOnScreen is false for every point, so the call fails there, while putBlock
    // returns quietly. With two opposite corners on the screen, the whole rectangle is.
    if (!isOnScreen(s, ax, ay) || !isOnScreen(s, bx, by))
        throw Failure("Illegal function call");
    const long long left = std::min(ax, bx), top = std::min(ay, by);
    Block block;
    // Both corners belong to the block: columns 10 and 19 give a width of 10.
    block.widthPx = static_cast<int>(std::max(ax, bx) - left + 1);
    block.heightPx = static_cast<int>(std::max(ay, by) - top + 1);
    block.pixels.reserve(static_cast<std::size_t>(block.widthPx * block.heightPx));
    for (long long y = top; y < top + block.heightPx; ++y) {
        const std::uint8_t* row = &pixelAt(s, left, y);
        block.pixels.insert(block.pixels.end(), row, row + block.widthPx);
    }
    spendNs(cost::blockPixelNs * block.pixels.size());
    return block;
}

void putBlock(double x, double y, const Block& block)
{
    spendNs(cost::serviceCallNs);
    Screen& s = mutableScreen();
    // Negative sizes are refused before the casts could turn them into huge ones. The row pointers
    // below rely on the pixel count matching, and a malformed block fails even in text mode.
    if (block.widthPx < 0 || block.heightPx < 0 ||
        block.pixels.size() !=
            static_cast<std::size_t>(block.widthPx) * static_cast<std::size_t>(block.heightPx))
        throw Failure("Illegal function call");
    if (s.mode == 0)
        return;
    const long long left = pixelCoordinate(x), top = pixelCoordinate(y);
    // A block taken in mode 13 keeps only the colours that mode 12 has.
    const std::uint8_t colourMask = s.mode == 13 ? 0xFF : 0x0F;
    // Only the part on the screen is written.
    const long long firstCol = std::max(0LL, -left), firstRow = std::max(0LL, -top);
    // In block columns, end excluded: 20 pixels put at x = 310 on a 320-pixel screen give min(20,
    // 10) = 10, so columns 0 to 9 are written.
    const long long endCol = std::min<long long>(block.widthPx, s.widthPx - left);
    const long long endRow = std::min<long long>(block.heightPx, s.heightPx - top);
    // An empty block also leaves here, before its pixels are indexed.
    if (firstCol >= endCol || firstRow >= endRow)
        return;
    for (long long row = firstRow; row < endRow; ++row) {
        const std::uint8_t* from = &block.pixels[static_cast<std::size_t>(row * block.widthPx)];
        std::uint8_t* to = &pixelAt(s, left, top + row);
        if (copyBlockRow(from + firstCol, to + firstCol,
                         static_cast<std::size_t>(endCol - firstCol), colourMask))
            noteRowsChanged(static_cast<int>(top + row), static_cast<int>(top + row));
    }
    // Time is charged for the visible pixels, whether or not they changed.
    spendNs(cost::blockPixelNs *
            static_cast<std::uint64_t>((endCol - firstCol) * (endRow - firstRow)));
}

} // namespace pc
