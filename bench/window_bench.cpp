// The window at speed 1 on a display (tools/bench runs these under Xvfb): the host's CPU spent
// by a polling loop like the shell's main loop (goal: under 1 % of one core), and the time from
// a key press to the first frame shown that reflects it (goal: within one refresh).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/backend/pacer.h"
#include "platform/backend/window/window.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/screen/refresh.h"

namespace {

const pc::ProgramInfo benchInfo{"BENCH.EXE", "Window benchmark"};
constexpr std::int64_t secondNs = 1'000'000'000;

std::int64_t cpuUsedNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // every thread, SDL's included
    const auto ns = [](const timeval& t) { return t.tv_sec * secondNs + t.tv_usec * 1000; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// Context switches, voluntary or not: how often the process woke up.
long wakeUps()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

// A fresh PC shown in a window at speed 1; nullptr (the benchmark skipped) without a display.
std::unique_ptr<pc::Backend> openWindow(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display (tools/bench runs this under Xvfb)");
        return nullptr;
    }
    pc::resetMachine();
    pc::Options options;
    options.speed = 1;
    options.scale = 1;
    try {
        auto backend = pc::makeWindowBackend(options, benchInfo, {});
        pc::installBackend(backend.get());
        return backend;
    } catch (const pc::Failure& failure) {
        state.SkipWithError(failure.what());
        return nullptr;
    }
}

void closeWindow(std::unique_ptr<pc::Backend> backend)
{
    pc::installBackend(nullptr);
    backend->shutdown();
}

void drawDesktopLike()
{
    pc::setMode(12);
    pc::fillBox(0, 0, 639, 479, 3);
    pc::fillBox(40, 40, 599, 439, 7);
    pc::fillBox(40, 40, 599, 60, 1);
}

void waitForRetrace()
{
    while ((pc::inPort(0x3DA) & 8) == 0) {
    }
    while ((pc::inPort(0x3DA) & 8) != 0) {
    }
}

// One pass of the shell's main loop: a retrace wait, the clock redrawn, a key read.
std::string pollOnce()
{
    waitForRetrace();
    pc::setTextColour(15);
    pc::locate(2, 70);
    pc::print(pc::timeText(), pc::PrintEnd::none);
    return pc::readKey();
}

// Nothing but a key read and a retrace wait: the cost of the window itself.
std::string pollBare()
{
    waitForRetrace();
    return pc::readKey();
}

void measureCpuShare(benchmark::State& state, std::string (*poll)())
{
    auto backend = openWindow(state);
    if (!backend)
        return;
    drawDesktopLike();
    double sharePercent = 0, wakeUpsPerS = 0;
    for (auto _ : state) {
        const std::int64_t wallStartNs = pc::hostWallNs(), cpuStartNs = cpuUsedNs();
        const long wakeUpsBefore = wakeUps();
        while (pc::hostWallNs() - wallStartNs < 4 * secondNs)
            poll();
        const auto wallNs = static_cast<double>(pc::hostWallNs() - wallStartNs);
        sharePercent = 100.0 * static_cast<double>(cpuUsedNs() - cpuStartNs) / wallNs;
        wakeUpsPerS = static_cast<double>(wakeUps() - wakeUpsBefore) * 1e9 / wallNs;
    }
    state.counters["cpu_percent"] = sharePercent;
    state.counters["wakeups_per_s"] = wakeUpsPerS;
    closeWindow(std::move(backend));
}

void benchPollingLoopCpuShare(benchmark::State& state)
{
    measureCpuShare(state, pollOnce);
}
BENCHMARK(benchPollingLoopCpuShare)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void benchBarePollingLoopCpuShare(benchmark::State& state)
{
    measureCpuShare(state, pollBare);
}
BENCHMARK(benchBarePollingLoopCpuShare)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void benchKeyToFrameLatency(benchmark::State& state)
{
    auto backend = openWindow(state);
    if (!backend)
        return;
    drawDesktopLike();
    std::vector<double> latenciesMs;
    std::mt19937 random(7);
    int colour = 0;
    for (auto _ : state) {
        for (int sample = 0; sample < 200; ++sample) {
            // Pressed at a random moment of the refresh, from another thread, as a person would.
            std::atomic<std::int64_t> pressedAtNs{0};
            const int delayUs = std::uniform_int_distribution<int>(0, 40'000)(random);
            std::thread presser([&pressedAtNs, delayUs] {
                std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
                pressedAtNs = pc::hostWallNs();
                pc::queueHostKeyPress();
            });
            while (pollOnce().empty()) {
            }
            colour = (colour + 1) & 15;
            pc::fillBox(100, 100, 199, 199, colour);
            const std::int64_t shownBeforeNs = pc::lastFrameShownWallNs();
            while (pc::lastFrameShownWallNs() == shownBeforeNs)
                pc::pauseSteps(100);
            presser.join();
            latenciesMs.push_back(static_cast<double>(pc::lastFrameShownWallNs() - pressedAtNs) /
                                  1e6);
        }
    }
    std::sort(latenciesMs.begin(), latenciesMs.end());
    double sumMs = 0;
    for (double ms : latenciesMs)
        sumMs += ms;
    state.counters["mean_ms"] = sumMs / static_cast<double>(latenciesMs.size());
    state.counters["p95_ms"] = latenciesMs[latenciesMs.size() * 95 / 100];
    state.counters["p99_ms"] = latenciesMs[latenciesMs.size() * 99 / 100];
    state.counters["max_ms"] = latenciesMs.back();
    state.counters["refresh_ms"] = 1000.0 / pc::refreshHz();
    closeWindow(std::move(backend));
}
BENCHMARK(benchKeyToFrameLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
