/*
 * Settles which clock and microphone a run starts from and opens its journals. prepareJournals
 * reads the script's header once and hands it to startClock and startMic, which apply what the
 * command line leaves open and return the texts that go into the journal, so both must run before
 * startRunJournal. A header of another program, a clock or microphone that cannot be used and a
 * journal that cannot be opened are told on stderr, and the run goes on.
 */
#include "platform/backend/journal/run_start.h"

#include <ctime>
#include <iostream>
#include <sstream>

#include "platform/backend/journal/run_files.h"
#include "platform/backend/journal/run_journal.h"
#include "platform/backend/script.h"
#include "platform/base/bounded_read.h"
#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/devices/sound.h"

namespace pc {
namespace {

constexpr std::size_t headerBoundBytes = 16u << 20; // as the script itself

ScriptHeader headerOfScript(const std::string& path)
{
    // Without a script the header stays empty, so the checks on it fall through to the options or
    // the host.
    if (path.empty())
        return {};
    const BoundedRead read = readRegularFile(path, headerBoundBytes);
    std::istringstream in(read.content);
    return parseScriptHeader(in);
}

std::string localMomentText(std::int64_t epochSeconds)
{
    const std::time_t seconds = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The text has 19 characters for a four-digit year, the form localMomentOf reads back.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The clock the run starts from, as --clock takes it: the option's, else the journal's being
// replayed, else (when the run is journaled) the host's now; empty: the host's clock runs.
std::string startClock(const Options& options, const ScriptHeader& header, bool journaled,
                       const std::string& name)
{
    // The option's moment is only turned into text here; unlike the two cases below, this one does
    // not set the clock.
    if (options.clockEpochSeconds)
        return localMomentText(*options.clockEpochSeconds);
    if (const auto moment = localMomentOf(header.clock)) {
        useFixedTimeOfDay(*moment);
        return header.clock;
    }
    if (!header.clock.empty())
        std::cerr << name << ": replay: #! clock " << header.clock
                  << " is no moment (YYYY-MM-DD hh:mm:ss); the replay goes on without it\n";
    if (!journaled)
        return {};
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    // The same second sets the clock and goes into the journal, so the two agree.
    useFixedTimeOfDay(now);
    return localMomentText(now);
}

std::string startMic(const Options& options, const ScriptHeader& header, const std::string& name)
{
    if (!options.micPath.empty() || header.micPath.empty())
        return options.micPath;
    try {
        useSampleFile(header.micPath);
    } catch (const Failure& failure) {
        std::cerr << name << ": replay: #! mic " << header.micPath << ": " << failure.what()
                  << "; the replay goes on with silence\n";
    }
    // The name is returned even when the file could not be used, so the new journal still carries
    // it.
    return header.micPath;
}

void openJournalOption(const Options& options, const std::string& name)
{
    if (options.journalPath.empty())
        return;
    std::string error;
    if (!openJournal(JournalSlot::option, options.journalPath, error))
        std::cerr << name << ": journal " << options.journalPath << " not written: " << error
                  << "; the run goes on without it\n";
}

} // namespace

void prepareJournals(const Options& options, const ProgramInfo& info, bool personAtIt)
{
    const std::string name = nameInMessages(info);
    const ScriptHeader header = headerOfScript(options.scriptPath);
    if (!header.program.empty() && header.program != info.fileName)
        std::cerr << name << ": replay: the journal is of " << header.program << ", not of "
                  << info.fileName << "; the replay goes on and may differ\n";
    const bool journaled = personAtIt || !options.journalPath.empty();
    const std::string clock = startClock(options, header, journaled, name);
    const std::string mic = startMic(options, header, name);
    if (!journaled) {
        // A replay that keeps no journal still has its files compared, provided that the header
        // lists some.
        if (!header.files.empty())
            watchRunFiles({nullptr, header.files, name});
        return;
    }
    startRunJournal({info.fileName, clock, mic, name, personAtIt, header.files});
    openJournalOption(options, name);
}

} // namespace pc
