// A host command printing a large file in the text screen (`cat FILE` through the command
// processor) against a plain terminal reader on the same file in the same run
// (`script -qc 'cat FILE' /dev/null`): the rates in MB/s, their ratio (goal: at least 0.5)
// and how much the peak resident memory grew while the file scrolled by.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/pc.h"
#include "tests/harness/session.h"

namespace {

constexpr std::size_t fileBytes = 20u << 20;

// Lines of 8 to 119 printable characters, as in a log or a listing.
std::string textOfLines(std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + 128);
    unsigned seed = 12345;
    while (text.size() < bytes) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = 8 + (seed >> 16) % 112;
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>(' ' + (seed + i * 7) % 95);
        text += '\n';
    }
    return text;
}

double secondsOf(void (*work)())
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string catCommand;

void runCatInTheTextScreen()
{
    pc::endProgram(pc::runCommand(catCommand));
}

double peakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void benchCatAgainstPlainTerminal(benchmark::State& state)
{
    double oursS = 0, plainS = 0, growthMb = 0;
    for (auto _ : state) {
        harness::Session session;
        const std::string file = session.path("BIG.TXT");
        harness::writeFile(file, textOfLines(fileBytes));
        catCommand = "cat " + file;
        static std::string plain;
        plain = "script -qc 'cat " + file + "' /dev/null >/dev/null";
        plainS += secondsOf([] { (void)std::system(plain.c_str()); });
        for (int key = 0; key < 2000; ++key)
            session.wait(50).key("Enter"); // the key after the exit status
        const double before = peakResidentMb();
        const auto start = std::chrono::steady_clock::now();
        if (session.run(runCatInTheTextScreen, 120) != 0)
            state.SkipWithError("cat in the text screen failed");
        oursS += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        growthMb = std::max(growthMb, peakResidentMb() - before);
    }
    const double megabytes = static_cast<double>(fileBytes) / 1e6 * state.iterations();
    state.counters["ours_mb_s"] = megabytes / oursS;
    state.counters["script_cat_mb_s"] = megabytes / plainS;
    state.counters["ratio"] = plainS / oursS;
    state.counters["rss_growth_mb"] = growthMb;
}
BENCHMARK(benchCatAgainstPlainTerminal)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
