#pragma once
// The headless backend: plays a script on the shared timeline against virtual time and
// ignores the wall clock; at a speed above 0 the shared pacer holds it to the wall clock
// (virtual time / speed).
#include <cstdint>
#include <vector>

#include "platform/backend/pacer.h"
#include "platform/backend/script_player.h"
#include "platform/clock/backend.h"

namespace pc {

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend(std::vector<ScriptEvent> events, double limitS);
    std::uint64_t atDeadline(std::uint64_t nowNs) override;
    // 0 (the default): as fast as the host can; 1: as fast as the PC of its day.
    void setSpeed(double speed);

  private:
    ScriptPlayer script_;
    Pacer pacer_{0};
};

} // namespace pc
