#pragma once
// A script played in the window: the headless script's events at their virtual moments, while
// the person at the window may type and point as well.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/backend/script.h"

namespace pc {

constexpr std::uint64_t noEventNs = std::numeric_limits<std::uint64_t>::max();

struct ScriptPlayer {
    std::vector<ScriptEvent> events;
    std::size_t next = 0;
    std::uint64_t eventTimeNs = 0; // virtual moment of events[next]
};

// Reads and parses the file; throws Failure naming the script's error.
ScriptPlayer loadScriptPlayer(const std::string& path, std::uint64_t startNs);
ScriptPlayer makeScriptPlayer(std::vector<ScriptEvent> events, std::uint64_t startNs);
// Plays every event due at `nowNs`; returns the virtual moment of the next one (noEventNs when
// the script is over).
std::uint64_t playScriptUntil(ScriptPlayer& player, std::uint64_t nowNs);

} // namespace pc
