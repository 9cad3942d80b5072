// The headless backend: at each deadline it waits for the wall clock when paced, then plays
// the script's due events; the next deadline is the one the script asks for.
#include "platform/backend/headless/headless.h"

#include <algorithm>
#include <iostream>

#include "platform/backend/record/recording.h"
#include "platform/clock/clock.h"
#include "platform/screen/refresh.h"

namespace pc {

HeadlessBackend::HeadlessBackend(std::vector<ScriptEvent> events, double limitS)
    : script_(std::move(events), limitS)
{
}

void HeadlessBackend::setSpeed(double speed)
{
    pacer_.speed = speed > 0 ? speed : 0;
}

std::uint64_t HeadlessBackend::atDeadline(std::uint64_t nowNs)
{
    if (!script_.started())
        startPacer(pacer_, pacer_.speed, nowNs, hostWallNs());
    holdTo(pacer_, nowNs, sleepUntilWallNs);
    // Also when the script has nothing to do for long: a stop request is seen soon, and a
    // paced run keeps step with the wall clock.
    const std::uint64_t nextEventNs = std::min(script_.playUntil(nowNs), nowNs + stopCheckNs);
    if (!recording())
        return nextEventNs;
    recordFrame(nowNs);
    return std::min(nextEventNs, nextRefreshNs(nowNs));
}

void HeadlessBackend::recordFrame(std::uint64_t nowNs)
{
    const bool captured = script_.capturesTaken() != capturesSeen_;
    capturesSeen_ = script_.capturesTaken();
    const std::string failure = recordScreen(nowNs, captured);
    if (!failure.empty())
        std::cerr << messageName_ << ": recording stopped: " << failure << "\n";
}

void HeadlessBackend::shutdown()
{
    const std::string failure = stopRecording(nowNs());
    if (!failure.empty())
        std::cerr << messageName_ << ": recording stopped: " << failure << "\n";
}

} // namespace pc
