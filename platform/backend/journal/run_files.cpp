/*
 * Notes the state of each file a run reads, once, and compares it with what a replay expects. The
 * file watch calls in here on readings and writes; a path that has been seen either way is skipped
 * from then on. A first reading is digested, handed to the callback, then checked against the
 * expected list. All of this rests on one global, filled before the watch is installed and cleared
 * after it is removed.
 */
#include "platform/backend/journal/run_files.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>

#include "platform/base/bounded_read.h"
#include "platform/files/watch.h"

namespace pc {
namespace {

// A digest to tell files apart, not to resist anyone: eight bytes at a time, read in large
// blocks, as the programs read files as large as their own executable at the start.
class Digest {
  public:
    // The bytes left after the last full word are mixed in one by one, so 20 bytes give two words
    // and four single bytes. The result therefore depends on how the data is split, unless every
    // call but the last brings a multiple of eight.
    void add(const unsigned char* bytes, std::size_t count)
    {
        std::size_t at = 0;
        for (; at + 8 <= count; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + at, 8);
            mix(word);
        }
        for (; at < count; ++at)
            mix(bytes[at]);
        sizeBytes_ += count;
    }
    std::uint64_t sizeBytes() const { return sizeBytes_; }
    std::string text() const
    {
        // The size must go in: mixing a zero word into a zero hash leaves it zero, so files of
        // zeros would otherwise look alike at any length.
        const std::uint64_t hash = (hash_ ^ sizeBytes_) * multiplier;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx",
                      static_cast<unsigned long long>(hash ^ (hash >> 32)));
        return std::string("mix64:") + hex;
    }

  private:
    static constexpr std::uint64_t multiplier = 0x9e3779b97f4a7c15ull;
    std::uint64_t hash_ = 0;
    std::uint64_t sizeBytes_ = 0;
    // The rotation makes the order of the words count, and the odd multiplier loses no bits.
    void mix(std::uint64_t word) { hash_ = ((hash_ << 29 | hash_ >> 35) ^ word) * multiplier; }
};

struct CloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

struct RunFiles {
    RunFileWatch watch;
    std::set<std::string> seen; // read or written by this run: not its starting state
};
RunFiles runFiles;

// The first expected entry with this name decides; a file the journal does not name passes without
// a warning.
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
    BoundedRead refusal;
    const std::unique_ptr<std::FILE, CloseStream> stream(openRegularFile(path, refusal));
    // Whatever openRegularFile refuses to open counts as absent, not just a missing file.
    state.absent = stream == nullptr;
    if (state.absent)
        return state;
    // A multiple of eight: the words of the digest never straddle two blocks.
    static unsigned char block[1 << 16];
    Digest digest;
    for (std::size_t count; (count = std::fread(block, 1, sizeof block, stream.get())) > 0;)
        digest.add(block, count);
    state.sizeBytes = digest.sizeBytes();
    state.digest = digest.text();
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
    // A write only marks the path as seen. If the run later reads its own output, that is neither
    // noted nor compared.
    setFileWatch({noteReading, [](const std::string& path) { runFiles.seen.insert(path); }});
}

void stopWatchingRunFiles()
{
    setFileWatch({});
    runFiles = RunFiles{};
}

} // namespace pc
