#include "platform/backend/journal/run_files.h"

#include <cstdio>
#include <iostream>
#include <set>

#include "platform/base/bounded_read.h"
#include "platform/files/watch.h"

namespace pc {
namespace {

constexpr std::size_t digestBoundBytes = 64u << 20; // far above any file the programs read

std::string fnv1a64Of(const std::string& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("fnv1a64:") + hex;
}

struct RunFiles {
    RunFileWatch watch;
    std::set<std::string> seen; // read or written by this run: not its starting state
};
RunFiles runFiles;

void warnIfDifferent(const ScriptFileState& now)
{
    for (const ScriptFileState& expected : runFiles.watch.expected) {
        if (expected.name != now.name)
            continue;
        if (expected.absent == now.absent && expected.sizeBytes == now.sizeBytes &&
            expected.digest == now.digest)
            return;
        std::cerr << runFiles.watch.processName << ": replay: " << now.name
                  << " is not the file the journal's run started from (there "
                  << fileStateText(expected) << ", here " << fileStateText(now)
                  << "); the replay goes on and may differ\n";
        return;
    }
}

void noteReading(const std::string& path)
{
    if (!runFiles.seen.insert(path).second)
        return;
    const ScriptFileState state = fileStateAt(path);
    if (runFiles.watch.firstReading)
        runFiles.watch.firstReading(state);
    warnIfDifferent(state);
}

} // namespace

ScriptFileState fileStateAt(const std::string& path)
{
    ScriptFileState state;
    state.name = path;
    const BoundedRead read = readRegularFile(path, digestBoundBytes);
    if (read.refusal != ReadRefusal::none) {
        state.absent = true;
        return state;
    }
    state.sizeBytes = read.content.size();
    state.digest = fnv1a64Of(read.content);
    return state;
}

std::string fileStateText(const ScriptFileState& state)
{
    if (state.absent)
        return state.name + " absent";
    return state.name + " " + std::to_string(state.sizeBytes) + " " + state.digest;
}

void watchRunFiles(RunFileWatch watch)
{
    runFiles = RunFiles{std::move(watch), {}};
    if (!runFiles.watch.firstReading && runFiles.watch.expected.empty()) {
        setFileWatch({});
        return;
    }
    setFileWatch({noteReading, [](const std::string& path) { runFiles.seen.insert(path); }});
}

void stopWatchingRunFiles()
{
    setFileWatch({});
    runFiles = RunFiles{};
}

} // namespace pc
