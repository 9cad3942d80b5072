/*
 * Plays a parsed script against virtual time by feeding the keyboard and mouse devices and writing
 * captures. A backend calls playUntil with the current moment; it plays whatever is due and
 * returns the moment of the next event or of the stop. The position in the script and the event
 * time carry over between calls, so events keep the script's spacing even when a call comes late.
 * The run ends by a thrown ProgramStopped, whether for a stop request, a failed capture or the
 * limit.
 */
#include "platform/backend/script_player.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/backend/frames/image.h"
#include "platform/backend/options.h"
#include "platform/backend/stop_request.h"
#include "platform/base/bounded_read.h"
#include "platform/base/failure.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/screen/screen.h"

namespace pc {
namespace {

void capture(const ScriptEvent& event)
{
    try {
        if (event.kind == ScriptEvent::Kind::shot)
            writeShot(event.path, screen(), mouseState());
        else
            writeDump(event.path, screen());
    } catch (const Failure& failure) {
        // The message goes out here because the exception thrown below carries only the status.
        std::cerr << "script line " << event.line << ": " << failure.what() << ": "
                  << failure.detail << "\n";
        throw ProgramStopped{captureFailedStatus};
    }
}

void playEvent(const ScriptEvent& event)
{
    switch (event.kind) {
    case ScriptEvent::Kind::key: pushKey(event.key); break;
    case ScriptEvent::Kind::paste: pasteKeys({event.key}); break;
    case ScriptEvent::Kind::mouse: setMouse(event.x, event.y, event.buttons); break;
    case ScriptEvent::Kind::shot:
    case ScriptEvent::Kind::dump: capture(event); break;
    case ScriptEvent::Kind::call:
        // A call event with nothing to call is passed over.
        if (event.call)
            event.call();
        break;
    case ScriptEvent::Kind::wait: break;
    }
}

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b)
{
    // Compares before adding, so the sum cannot wrap: with a 5 below noEventNs and b = 10, 10 > 5
    // gives noEventNs.
    return b > noEventNs - a ? noEventNs : a + b;
}

} // namespace

std::uint64_t nanosecondsOf(double seconds)
{
    constexpr double maxSeconds = 1e9; // about 31 years: no limit to speak of
    // Written as a negation so that not-a-number, which fails every comparison, also gives 0.
    if (!(seconds > 0))
        return 0;
    // The cap comes before the rounding: 1e9 s becomes 1e18 ns, which still fits the signed result
    // of llround. 0.05 s gives 50,000,000.
    return static_cast<std::uint64_t>(std::llround(std::min(seconds, maxSeconds) * 1e9));
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, std::optional<double> limitS)
    : events_(std::move(events))
{
    if (limitS)
        limitNs_ = nanosecondsOf(*limitS);
}

void ScriptPlayer::playDueEvents(std::uint64_t nowNs)
{
    while (next_ < events_.size()) {
        const ScriptEvent& event = events_[next_];
        // A wait is consumed at once, even when it leads past nowNs; the event after it is then
        // found not due. With key, wait 50 ms, key started at 0, the first call plays one key and
        // leaves the event time at 50,000,000. A wait at the script's end thus delays the limit
        // too.
        if (event.kind == ScriptEvent::Kind::wait) {
            eventTimeNs_ = saturatingSum(eventTimeNs_, event.waitNs);
            ++next_;
            continue;
        }
        if (eventTimeNs_ > nowNs)
            return;
        ++next_; // before playing it: the event may throw
        if (event.kind == ScriptEvent::Kind::shot || event.kind == ScriptEvent::Kind::dump)
            ++capturesTaken_;
        playEvent(event);
    }
}

// When the run is to be stopped at the limit; throws once that moment has come. Never while
// starting: the program has not run yet.
std::uint64_t ScriptPlayer::stopMomentNs(std::uint64_t nowNs, bool starting) const
{
    if (!limitNs_ || next_ < events_.size())
        return noEventNs;
    // Counted from the last event time, not from the present call.
    const std::uint64_t stopNs = saturatingSum(eventTimeNs_, *limitNs_);
    if (nowNs >= stopNs && !starting)
        throw ProgramStopped{limitStatus};
    return stopNs;
}

std::uint64_t ScriptPlayer::playUntil(std::uint64_t nowNs)
{
    const bool starting = !started_;
    if (starting) {
        started_ = true;
        eventTimeNs_ = nowNs;
    }
    // Checked before the events, so nothing more is played once a stop is pending.
    if (const auto status = pendingStop())
        throw ProgramStopped{*status};
    playDueEvents(nowNs);
    return next_ < events_.size() ? eventTimeNs_ : stopMomentNs(nowNs, starting);
}

// Far more lines than any script a person or a test writes.
constexpr std::size_t scriptBoundBytes = 16u << 20;

std::optional<std::vector<ScriptEvent>> readScriptFile(const std::string& path, std::string& error)
{
    const BoundedRead read = readRegularFile(path, scriptBoundBytes);
    if (read.refusal != ReadRefusal::none) {
        error = "cannot read the script " + path + ": " + describeRefusal(read, scriptBoundBytes);
        return std::nullopt;
    }
    std::istringstream in(read.content);
    auto events = parseScript(in, error);
    if (!events)
        error = path + ": " + error;
    return events;
}

std::optional<double> scriptLimitS(const Options& options)
{
    // Goes by the path, not by the events, so an empty script still has a limit.
    if (options.scriptPath.empty())
        return std::nullopt;
    return options.limitS;
}

} // namespace pc
