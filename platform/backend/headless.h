#pragma once
// The headless backend: plays a script against virtual time, ignores the wall clock, and
// stops the program with status 124 once `limitS` virtual seconds have passed after the
// last event. At a speed above 0 it keeps pace with the wall clock (virtual time / speed).
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/backend/script.h"
#include "platform/machine.h"

namespace pc {

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend(std::vector<ScriptEvent> events, double limitS);
    std::uint64_t atDeadline(std::uint64_t nowNs) override;
    // 0 (the default): as fast as the host can; 1: as fast as the PC of its day.
    void setSpeed(double speed);

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::uint64_t eventTimeNs_ = 0;
    bool started_ = false;
    std::uint64_t limitNs_;
    double speed_ = 0;
    std::chrono::steady_clock::time_point wallStart_;

    void runDueEvents(std::uint64_t nowNs);
    void keepPace(std::uint64_t nowNs) const;
};

} // namespace pc
