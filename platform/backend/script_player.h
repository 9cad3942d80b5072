#pragma once
// The script's timeline, played the same way by every backend. A wait moves the event time
// on; every other event happens at the event time, in script order. The first call (when the
// backend is installed) starts the timeline at that moment. After the last event the program
// runs on for the limit, then it is stopped with status 124. A shot or dump that cannot be
// written stops the run with status 1 ("script line N: ..."), so that it never reaches the
// program as one of its own failures. A stop asked for from outside (a signal) is carried
// out at the next call; a backend calls the player at least every stopCheckNs of virtual
// time so that a request is seen soon (the window and the browser do at every frame).
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/script.h"

namespace pc {

constexpr std::uint64_t noEventNs = std::numeric_limits<std::uint64_t>::max();
constexpr int limitStatus = 124;
constexpr int captureFailedStatus = 1;
constexpr std::uint64_t stopCheckNs = 20'000'000;

class ScriptPlayer {
  public:
    // `limitS` nullopt: the run is never stopped by the player's limit (a window without a
    // script). Negative or not-a-number limits count as 0.
    ScriptPlayer(std::vector<ScriptEvent> events, std::optional<double> limitS);

    // Plays every event due at `nowNs`; throws ProgramStopped at the limit, after a failed
    // capture and on a pending stop request. Returns the next virtual moment the player must
    // be called at (noEventNs when there is none).
    std::uint64_t playUntil(std::uint64_t nowNs);

    bool started() const { return started_; }
    // How many shots and dumps have been taken: a recording begins a frame at each.
    unsigned capturesTaken() const { return capturesTaken_; }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::uint64_t eventTimeNs_ = 0;
    std::optional<std::uint64_t> limitNs_;
    bool started_ = false;
    unsigned capturesTaken_ = 0;

    void playDueEvents(std::uint64_t nowNs);
    std::uint64_t stopMomentNs(std::uint64_t nowNs, bool starting) const;
};

struct Options;
// The limit of a run with a person at it (the window, the page): none without a script, so
// the person ends the run; with a script (even an empty one) the script's limit, as headless.
std::optional<double> scriptLimitS(const Options& options);

// Reads and parses a script file; nullopt and `error` ("NAME: line N: ..." or "cannot read
// the script NAME") when it cannot be used.
std::optional<std::vector<ScriptEvent>> readScriptFile(const std::string& path, std::string& error);

// Seconds as virtual nanoseconds, saturating: 0 for anything not above 0.
std::uint64_t nanosecondsOf(double seconds);

} // namespace pc
