// Turning one frame of screen memory into RGB, per mode: what the window pays per shown frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backend/frames/render.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "platform/text/output.h"

namespace {

void fillScreen(int mode)
{
    pc::resetMachine();
    pc::setMode(mode);
    if (mode == 0) {
        pc::setTextSize(80, 50);
        for (int row = 1; row <= 49; ++row) {
            pc::setTextColour(row % 32); // a third of the rows blink
            pc::locate(row, 1);
            pc::print(std::string(80, static_cast<char>('A' + row % 26)), pc::PrintEnd::none);
        }
        return;
    }
    // Multiplying before dividing leaves no gap between bands when the height isn't a multiple of
    // 16: with 200 rows, band 0 covers 0 to 11 and band 1 covers 12 to 24.
    const int w = pc::screen().widthPx, h = pc::screen().heightPx;
    for (int band = 0; band < 16; ++band)
        pc::fillBox(0, band * h / 16, w - 1, (band + 1) * h / 16 - 1, band * 13);
}

void benchRenderFrame(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    fillScreen(mode);
    // Declared outside the loop, so every pass renders into the same frame object.
    pc::Frame frame;
    bool blinkOn = false;
    for (auto _ : state) {
        pc::renderFrameInto(pc::screen(), pc::mouseState(), blinkOn, frame);
        // Alternates the blink phase, so the mean time covers text drawn in both phases.
        blinkOn = !blinkOn;
        benchmark::DoNotOptimize(frame.rgb.data());
    }
    state.SetLabel("mode " + std::to_string(mode));
}
BENCHMARK(benchRenderFrame)->Arg(0)->Arg(12)->Arg(13)->Unit(benchmark::kMicrosecond);

} // namespace
