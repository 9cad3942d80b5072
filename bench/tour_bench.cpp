// The headless tour (bench/tour.txt) run in this process as fast as the host allows: how many
// times faster than its virtual time it runs (goal: at least 1,000), and the peak resident
// memory (goal: under 20 MB). Beside it, in the same run, the tour with its journal written:
// the journal's size and what writing it costs against the plain tour (goal: under 5 %).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/editor.h"
#include "platform/backend/journal/run_journal.h"
#include "platform/dos/command.h"
#include "shell/startup.h"
#include "tests/harness/session.h"

namespace {

std::string tourScript()
{
    std::ifstream in(TX30_TOUR_SCRIPT);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program directory after its first run: the files the shell measures, of about their real
// sizes, its configuration and the captured font.
void layOutProgramDirectory(const harness::Session& session)
{
    harness::writeFile(session.path("TX30.BAS"), std::string(68000, 'B'));
    harness::writeFile(session.path("TX30.EXE"), std::string(900000, 'E'));
    harness::writeFile(session.path("TX30.CFG"), "1\r\n0\r\n\"default\"\r\n0\r\n15\r\n");
    harness::writeFile(session.path("BASEFONT.DAT"), std::string(255 * 81, '\0'));
}

double peakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void benchHeadlessTour(benchmark::State& state)
{
    editor::registerDrawlet3();
    const std::string script = tourScript();
    double virtualS = 0, wallS = 0;
    int status = -1;
    for (auto _ : state) {
        harness::Session session;
        layOutProgramDirectory(session);
        session.script(script);
        shell::resetShellState();
        const auto start = std::chrono::steady_clock::now();
        status = session.run(shell::tx30Main, 1);
        wallS += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        virtualS += static_cast<double>(session.endedAtNs()) / 1e9;
    }
    if (status != 0)
        state.SkipWithError("the tour did not end by itself");
    const auto runs = static_cast<double>(state.iterations());
    state.counters["virtual_s"] = virtualS / runs;
    state.counters["wall_s"] = wallS / runs;
    state.counters["times_faster"] = virtualS / wallS;
    state.counters["peak_rss_mb"] = peakResidentMb();
}
BENCHMARK(benchHeadlessTour)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// One tour, with or without its journal; the wall seconds it took.
double tourWallS(const std::string& script, bool journaled, std::uintmax_t& journalBytes)
{
    harness::Session session;
    layOutProgramDirectory(session);
    session.script(script);
    shell::resetShellState();
    const auto start = std::chrono::steady_clock::now();
    if (journaled) {
        pc::startRunJournal({"TX30.EXE", "2026-12-22 10:00:00", {}, "bench", false, {}});
        std::string error;
        pc::openJournal(pc::JournalSlot::option, session.path("journal.txt"), error);
    }
    session.run(shell::tx30Main, 1);
    if (journaled)
        pc::stopRunJournal();
    const double wallS =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (journaled)
        journalBytes = std::filesystem::file_size(session.path("journal.txt"));
    return wallS;
}

// Plain and journaled tours in turns, so that both meet the same state of the host.
void benchJournalCost(benchmark::State& state)
{
    editor::registerDrawlet3();
    const std::string script = tourScript();
    double plainS = 0, journaledS = 0;
    std::uintmax_t journalBytes = 0;
    for (auto _ : state) {
        plainS += tourWallS(script, false, journalBytes);
        journaledS += tourWallS(script, true, journalBytes);
    }
    state.counters["journal_bytes"] = static_cast<double>(journalBytes);
    state.counters["plain_ms"] = plainS * 1000 / static_cast<double>(state.iterations());
    state.counters["journaled_ms"] = journaledS * 1000 / static_cast<double>(state.iterations());
    state.counters["cost_percent"] = (journaledS / plainS - 1) * 100;
}
BENCHMARK(benchJournalCost)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
