// The headless tour (bench/tour.txt) run in this process as fast as the host allows: how many
// times faster than its virtual time it runs (goal: at least 1,000), and the peak resident
// memory (goal: under 20 MB). Beside it, in the same run, the tour with its journal written:
// the journal's size and what writing it costs against the plain tour (goal: under 5 %); and
// the tour recorded as a GIF (--record): the recording's size and its cost as a ratio of
// times (goal: at most 2).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/editor.h"
#include "platform/backend/journal/run_journal.h"
#include "platform/backend/record/recording.h"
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

enum class Kept { nothing, journal, recording };

struct TourRun {
    double wallS = 0;
    int status = -1;
    std::uintmax_t keptBytes = 0; // of the journal or the recording
};

// One tour, with its journal or its recording kept in the session's directory.
TourRun runTour(const std::string& script, Kept kept)
{
    harness::Session session;
    layOutProgramDirectory(session);
    session.script(script);
    shell::resetShellState();
    const std::string journal = session.path("journal.txt"), gif = session.path("tour.gif");
    TourRun run;
    const auto start = std::chrono::steady_clock::now();
    if (kept == Kept::journal) {
        pc::startRunJournal({"TX30.EXE", "2026-12-22 10:00:00", {}, "bench", false, {}});
        std::string error;
        pc::openJournal(pc::JournalSlot::option, journal, error);
    } else if (kept == Kept::recording) {
        pc::setRecordingSize(640, 480);
        pc::startRecording(gif);
    }
    run.status = session.run(shell::tx30Main, 1);
    if (kept == Kept::journal)
        pc::stopRunJournal();
    if (kept == Kept::recording && !pc::stopRecording(session.endedAtNs()).empty())
        run.status = -1;
    run.wallS = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (kept != Kept::nothing)
        run.keptBytes = std::filesystem::file_size(kept == Kept::journal ? journal : gif);
    return run;
}

// Plain and journaled tours in turns, so that both meet the same state of the host.
void benchJournalCost(benchmark::State& state)
{
    editor::registerDrawlet3();
    const std::string script = tourScript();
    double plainS = 0, journaledS = 0;
    std::uintmax_t journalBytes = 0;
    for (auto _ : state) {
        plainS += runTour(script, Kept::nothing).wallS;
        const TourRun journaled = runTour(script, Kept::journal);
        journaledS += journaled.wallS;
        journalBytes = journaled.keptBytes;
    }
    state.counters["journal_bytes"] = static_cast<double>(journalBytes);
    state.counters["plain_ms"] = plainS * 1000 / static_cast<double>(state.iterations());
    state.counters["journaled_ms"] = journaledS * 1000 / static_cast<double>(state.iterations());
    state.counters["cost_percent"] = (journaledS / plainS - 1) * 100;
}
BENCHMARK(benchJournalCost)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void benchRecordedTourAgainstPlain(benchmark::State& state)
{
    editor::registerDrawlet3();
    const std::string script = tourScript();
    double plainS = 0, recordedS = 0;
    std::uintmax_t gifBytes = 0;
    bool ended = true;
    for (auto _ : state) {
        const TourRun plain = runTour(script, Kept::nothing);
        const TourRun recorded = runTour(script, Kept::recording);
        plainS += plain.wallS;
        recordedS += recorded.wallS;
        gifBytes = recorded.keptBytes;
        ended = ended && plain.status == 0 && recorded.status == 0;
    }
    if (!ended)
        state.SkipWithError("a tour did not end by itself, or its recording failed");
    const auto runs = static_cast<double>(state.iterations());
    state.counters["plain_wall_s"] = plainS / runs;
    state.counters["recorded_wall_s"] = recordedS / runs;
    state.counters["ratio"] = recordedS / plainS;
    state.counters["gif_mb"] = static_cast<double>(gifBytes) / 1e6;
    state.counters["peak_rss_mb"] = peakResidentMb();
}
BENCHMARK(benchRecordedTourAgainstPlain)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
