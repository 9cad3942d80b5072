// Flood fill: the 4-connected area around the seed of pixels not of the border colour takes
// the fill colour. A visited map, not the pixels' colour, says where the fill has been, so
// an area that already holds the fill colour is filled through and the walk always ends; the
// work list is explicit, so a large area cannot exhaust the call stack.
#include <cstdint>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/screen/pixels.h"
#include "platform/screen/screen.h"

namespace pc {

namespace {

long long fillArea(Screen& s, long long seedX, long long seedY, std::uint8_t fill,
                   std::uint8_t border)
{
    const long long width = s.widthPx, height = s.heightPx;
    std::vector<bool> visited(static_cast<std::size_t>(width * height), false);
    std::vector<long long> pending{seedY * width + seedX};
    visited[static_cast<std::size_t>(pending.back())] = true;
    long long filled = 0;
    while (!pending.empty()) {
        const long long at = pending.back();
        pending.pop_back();
        const long long x = at % width, y = at / width;
        writePixel(s, x, y, fill);
        ++filled;
        const long long neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : neighbours) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height)
                continue;
            const auto next = static_cast<std::size_t>(n[1] * width + n[0]);
            if (!visited[next] && s.pixels[next] != border) {
                visited[next] = true;
                pending.push_back(static_cast<long long>(next));
            }
        }
    }
    return filled;
}

} // namespace

void floodFill(double x, double y, int fillColour, int borderColour)
{
    spendNs(cost::serviceCallNs);
    Screen& s = mutableScreen();
    if (s.mode == 0)
        return;
    s.penX = x;
    s.penY = y;
    const long long seedX = pixelCoordinate(x), seedY = pixelCoordinate(y);
    const auto border = static_cast<std::uint8_t>(effectiveColour(borderColour));
    if (!isOnScreen(s, seedX, seedY) || pixelAt(s, seedX, seedY) == border)
        return;
    const auto fill = static_cast<std::uint8_t>(effectiveColour(fillColour));
    const long long filled = fillArea(s, seedX, seedY, fill, border);
    spendNs(cost::fillPixelNs * static_cast<std::uint64_t>(filled));
}

} // namespace pc
