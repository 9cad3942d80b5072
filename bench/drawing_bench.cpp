// Filled boxes and lines through the PC's drawing services, each next to a plain loop that
// writes the same pixels into a buffer of the same size; tools/bench prints the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/machine.h"
#include "platform/screen/screen.h"

namespace {

constexpr int widthPx = 640;
constexpr int heightPx = 480;

// Boxes of a few sizes at a few places, as the toolkit's windows and buttons are drawn.
struct BoxSpec {
    int x1, y1, x2, y2;
};
const BoxSpec boxes[] = {
    {0, 0, 639, 479}, {100, 80, 539, 399}, {20, 20, 119, 59}, {300, 200, 309, 209}};
// Corners are inclusive, so {100, 80, 539, 399} counts 440 by 320. The sum, 452,100, is written
// out by hand and must follow each change to boxes, or both fill rates go wrong.
constexpr long boxPixels = 640L * 480 + 440L * 320 + 100L * 40 + 10L * 10;

void benchFillBox(benchmark::State& state)
{
    pc::resetMachine();
    pc::setMode(12);
    int colour = 0;
    for (auto _ : state) {
        for (const BoxSpec& box : boxes)
            pc::fillBox(box.x1, box.y1, box.x2, box.y2, colour);
        // Wraps from 15 to 0, so consecutive passes store different values.
        colour = (colour + 1) & 15;
    }
    benchmark::DoNotOptimize(pc::screen().pixels.data());
    state.SetItemsProcessed(state.iterations() * boxPixels);
}
BENCHMARK(benchFillBox);

void benchFillBoxPlainLoop(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels(widthPx * heightPx);
    std::uint8_t colour = 0;
    for (auto _ : state) {
        for (const BoxSpec& box : boxes)
            for (int y = box.y1; y <= box.y2; ++y)
                for (int x = box.x1; x <= box.x2; ++x)
                    pixels[static_cast<std::size_t>(y * widthPx + x)] = colour;
        colour = static_cast<std::uint8_t>((colour + 1) & 15);
        // Makes the compiler treat the buffer as read here; otherwise it could drop stores that
        // the next pass overwrites.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(pixels.data());
    state.SetItemsProcessed(state.iterations() * boxPixels);
}
BENCHMARK(benchFillBoxPlainLoop);

// A fan of lines across the screen: shallow, steep, horizontal and vertical ones.
struct LineSpec {
    int x1, y1, x2, y2;
};
// Gives 130 lines, with each end inside 640 by 480: at i = 63 they run from (0, 441) to (639, 38)
// and from (630, 0) to (9, 479). plainLine relies on this, as it checks no bounds.
std::vector<LineSpec> lineFan()
{
    std::vector<LineSpec> lines;
    for (int i = 0; i < 64; ++i) {
        lines.push_back({0, i * 7, 639, 479 - i * 7});
        lines.push_back({i * 10, 0, 639 - i * 10, 479});
    }
    lines.push_back({0, 240, 639, 240});
    lines.push_back({320, 0, 320, 479});
    return lines;
}

// A line advances one pixel a step along its longer axis, and both ends count: (630, 0) to (9,
// 479) gives max(621, 479) + 1 = 622.
long linePixels(const LineSpec& line)
{
    return std::max(std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1)) + 1;
}

void benchLine(benchmark::State& state)
{
    const std::vector<LineSpec> lines = lineFan();
    // Summed before the timed loop, so the counting costs the measurement nothing.
    long pixels = 0;
    for (const LineSpec& line : lines)
        pixels += linePixels(line);
    pc::resetMachine();
    pc::setMode(12);
    int colour = 0;
    for (auto _ : state) {
        for (const LineSpec& line : lines)
            pc::drawLine(line.x1, line.y1, line.x2, line.y2, colour);
        colour = (colour + 1) & 15;
    }
    benchmark::DoNotOptimize(pc::screen().pixels.data());
    state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(benchLine);

// The same pixels by a textbook Bresenham loop.
void plainLine(std::vector<std::uint8_t>& pixels, const LineSpec& line, std::uint8_t colour)
{
    int x = line.x1, y = line.y1;
    const int dx = std::abs(line.x2 - x), dy = -std::abs(line.y2 - y);
    const int sx = x < line.x2 ? 1 : -1, sy = y < line.y2 ? 1 : -1;
    // dy is held negative, so one error term serves all directions. From (0, 0) to (2, 1) it
    // starts at 2 - 1 = 1, and the loop writes (0, 0), (1, 1) and (2, 1).
    int error = dx + dy;
    for (;;) {
        pixels[static_cast<std::size_t>(y * widthPx + x)] = colour;
        // Tested after the write, so the end point is drawn too and a line of zero length still
        // gives one pixel.
        if (x == line.x2 && y == line.y2)
            break;
        // Taken once, before either step changes error; both tests may then pass, which makes a
        // diagonal step.
        const int twice = 2 * error;
        if (twice >= dy)
            error += dy, x += sx;
        if (twice <= dx)
            error += dx, y += sy;
    }
}

void benchLinePlainLoop(benchmark::State& state)
{
    const std::vector<LineSpec> lines = lineFan();
    long pixels = 0;
    for (const LineSpec& line : lines)
        pixels += linePixels(line);
    std::vector<std::uint8_t> buffer(widthPx * heightPx);
    std::uint8_t colour = 0;
    for (auto _ : state) {
        for (const LineSpec& line : lines)
            plainLine(buffer, line, colour);
        colour = static_cast<std::uint8_t>((colour + 1) & 15);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(buffer.data());
    state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(benchLinePlainLoop);

} // namespace
