#pragma once
// The headless backend: plays a script against virtual time, ignores the wall clock, and
// stops the program with status 124 once `limitS` virtual seconds have passed after the
// last event.
#include <cstdint>
#include <vector>

#include "platform/backend/script.h"
#include "platform/machine.h"

namespace pc {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(std::vector<ScriptEvent> events, double limitS);
    std::uint64_t atDeadline(std::uint64_t nowNs) override;

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::uint64_t eventTimeNs_ = 0;
    bool started_ = false;
    std::uint64_t limitNs_;
};

} // namespace pc
