#pragma once
// The headless backend: plays a script on the shared timeline against virtual time and
// ignores the wall clock; at a speed above 0 the shared pacer holds it to the wall clock
// (virtual time / speed). While a recording runs (--record) it is also called at each
// refresh, which changes nothing of what the program does: the clock only stops there.
#include <cstdint>
#include <string>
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
    // The name a failed recording is reported by on stderr ("tx30: ...").
    void setMessageName(std::string name) { messageName_ = std::move(name); }
    // Ends the recording (--record) at the program's last moment.
    void shutdown() override;

  private:
    ScriptPlayer script_;
    Pacer pacer_{0};
    std::string messageName_;
    unsigned capturesSeen_ = 0;

    void recordFrame(std::uint64_t nowNs);
};

} // namespace pc
