#include "platform/screen/changes.h"

#include <algorithm>
#include <array>

namespace pc {

namespace {

// Never reset with the machine: a backend that showed generation g must see any later
// change as newer, whatever happened in between.
struct ScreenChanges {
    std::uint64_t generation = 1;
    std::array<std::uint64_t, maxFrameRows> rowGenerations{};
};
ScreenChanges changes;

} // namespace

std::uint64_t screenGeneration()
{
    return changes.generation;
}

std::uint64_t rowGeneration(int rowPx)
{
    if (rowPx < 0 || rowPx >= maxFrameRows)
        return 0;
    return changes.rowGenerations[static_cast<std::size_t>(rowPx)];
}

void noteRowsChanged(int firstRowPx, int lastRowPx)
{
    firstRowPx = std::max(firstRowPx, 0);
    lastRowPx = std::min(lastRowPx, maxFrameRows - 1);
    ++changes.generation;
    for (int row = firstRowPx; row <= lastRowPx; ++row)
        changes.rowGenerations[static_cast<std::size_t>(row)] = changes.generation;
}

void noteScreenChanged()
{
    noteRowsChanged(0, maxFrameRows - 1);
}

} // namespace pc
