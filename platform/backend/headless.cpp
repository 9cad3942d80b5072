// The headless backend. The script's events lie on a timeline: a wait moves the event time
// on, every other event happens at the event time, in script order. At each deadline the
// events whose time has come run; the next deadline is the time of the next event, and after
// the last one the moment the run is stopped.
#include "platform/backend/headless.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <thread>

#include "platform/backend/image.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace pc {
namespace {

constexpr int limitStatus = 124;
constexpr int captureFailedStatus = 1;
constexpr std::uint64_t paceStepNs = 10'000'000; // paced runs look at the wall clock this often

std::uint64_t nanosecondsOf(double seconds)
{
    if (!(seconds > 0))
        return 0;
    return seconds >= 1e9 ? std::uint64_t{1'000'000'000} * 1'000'000'000 // no limit to speak of
                          : static_cast<std::uint64_t>(std::llround(seconds * 1e9));
}

// A shot or dump that cannot be written is the script's fault, not the program's: it must
// not reach the program as one of its own failures, so it stops the run.
void capture(const ScriptEvent& event)
{
    try {
        if (event.kind == ScriptEvent::Kind::shot)
            writeShot(event.path, screen(), mouseState());
        else
            writeDump(event.path, screen());
    } catch (const Failure& failure) {
        std::cerr << "script line " << event.line << ": " << failure.what() << ": "
                  << failure.detail << "\n";
        throw ProgramStopped{captureFailedStatus};
    }
}

void runEvent(const ScriptEvent& event)
{
    switch (event.kind) {
    case ScriptEvent::Kind::key: pushKey(event.key); break;
    case ScriptEvent::Kind::mouse: setMouse(event.x, event.y, event.buttons); break;
    case ScriptEvent::Kind::shot:
    case ScriptEvent::Kind::dump: capture(event); break;
    case ScriptEvent::Kind::call:
        if (event.call)
            event.call();
        break;
    case ScriptEvent::Kind::wait: break;
    }
}

} // namespace

HeadlessBackend::HeadlessBackend(std::vector<ScriptEvent> events, double limitS)
    : events_(std::move(events)), limitNs_(nanosecondsOf(limitS))
{
}

void HeadlessBackend::setSpeed(double speed)
{
    speed_ = speed > 0 ? speed : 0;
}

void HeadlessBackend::runDueEvents(std::uint64_t nowNs)
{
    while (next_ < events_.size()) {
        const ScriptEvent& event = events_[next_];
        if (event.kind == ScriptEvent::Kind::wait) {
            eventTimeNs_ += event.waitNs;
            ++next_;
            continue;
        }
        if (eventTimeNs_ > nowNs)
            return;
        ++next_; // before running it: the event may throw
        runEvent(event);
    }
}

// Sleeps until the wall clock reaches this virtual moment, measured from the start: absolute
// deadlines, so the time spent between calls never adds up to drift.
void HeadlessBackend::keepPace(std::uint64_t nowNs) const
{
    const double wallNs = static_cast<double>(nowNs) / speed_;
    std::this_thread::sleep_until(
        wallStart_ + std::chrono::nanoseconds(static_cast<std::int64_t>(std::min(wallNs, 1e18))));
}

std::uint64_t HeadlessBackend::atDeadline(std::uint64_t nowNs)
{
    const bool installing = !started_;
    if (installing) {
        started_ = true;
        eventTimeNs_ = nowNs;
        wallStart_ = std::chrono::steady_clock::now() -
                     std::chrono::nanoseconds(static_cast<std::int64_t>(
                         speed_ > 0 ? static_cast<double>(nowNs) / speed_ : 0));
    }
    if (speed_ > 0)
        keepPace(nowNs);
    runDueEvents(nowNs);
    std::uint64_t deadlineNs = eventTimeNs_;
    if (next_ >= events_.size()) {
        deadlineNs = eventTimeNs_ + limitNs_;
        // Not while being installed: the program has not started yet.
        if (nowNs >= deadlineNs && !installing)
            throw ProgramStopped{limitStatus};
    }
    if (speed_ > 0)
        deadlineNs = std::min(deadlineNs, nowNs + paceStepNs);
    return deadlineNs;
}

} // namespace pc
