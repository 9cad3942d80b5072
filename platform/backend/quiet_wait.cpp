/*
 * Lets the backend sleep through refreshes while the program has said it will do nothing, instead
 * of waking at each one. paceAtDeadline is called at a deadline and returns the virtual moment to
 * run to next. For a quiet program it takes a deadline from quietDeadlineNs, sleeps in
 * waitWhileQuiet and, when a host event ends the sleep, has refreshTakingEventAt pick the refresh
 * that takes it.
 */
#include "platform/backend/quiet_wait.h"

#include <algorithm>

#include "platform/backend/frames/render.h"
#include "platform/backend/stop_request.h"
#include "platform/screen/refresh.h"

namespace pc {
namespace {

// The first refresh at or after `virtualNs`.
std::uint64_t refreshAtOrAfter(std::uint64_t virtualNs)
{
    // Asking from one nanosecond earlier lets a refresh exactly at virtualNs count; at 0 the
    // subtraction would wrap round.
    return virtualNs == 0 ? 0 : nextRefreshNs(virtualNs - 1);
}

} // namespace

std::uint64_t quietDeadlineNs(std::uint64_t nowNs, std::uint64_t quietUntilNs,
                              std::uint64_t nextEventNs, bool blinking)
{
    // A change the program makes at the moment it named comes after that moment's refresh.
    std::uint64_t deadlineNs = nextRefreshNs(std::min(quietUntilNs, nowNs + longestQuietWaitNs));
    if (blinking)
        deadlineNs = std::min(deadlineNs, refreshAtOrAfter(nextBlinkTurnNs(nowNs)));
    // The next event is not rounded to a refresh, so the deadline may fall between two.
    return std::min(deadlineNs, nextEventNs);
}

std::uint64_t refreshTakingEventAt(const Pacer& pacer, std::uint64_t nowNs, std::int64_t wallNs)
{
    if (!(pacer.speed > 0) || wallNs <= wallDueNs(pacer, nowNs))
        return nowNs;
    const std::uint64_t nextNs = nextRefreshNs(nowNs);
    if (wallNs <= wallDueNs(pacer, nextNs))
        return nextNs;
    const double aheadNs = static_cast<double>(wallNs - pacer.wallBaseNs) * pacer.speed;
    std::uint64_t refreshNs =
        refreshAtOrAfter(pacer.virtualBaseNs + static_cast<std::uint64_t>(aheadNs));
    // The conversion rounds: the refresh is the first one due at or after the moment.
    while (wallDueNs(pacer, refreshNs) < wallNs)
        refreshNs += refreshPeriodNs();
    // Steps back while an earlier refresh would still be due in time, but never before the next
    // one.
    while (refreshNs > nextNs && wallDueNs(pacer, refreshNs - refreshPeriodNs()) >= wallNs)
        refreshNs -= refreshPeriodNs();
    return std::max(refreshNs, nextNs);
}

std::uint64_t waitWhileQuiet(const Pacer& pacer, std::uint64_t nowNs, std::uint64_t deadlineNs,
                             const WakeableWait& waitOrWake)
{
    const std::int64_t untilWallNs = wallDueNs(pacer, deadlineNs);
    while (!pendingStop()) {
        if (hostWallNs() >= untilWallNs)
            return deadlineNs;
        // A wait that returns false without an event just goes round the loop again.
        if (waitOrWake(untilWallNs))
            return std::min(deadlineNs, refreshTakingEventAt(pacer, nowNs, hostWallNs()));
    }
    return nextRefreshNs(nowNs);
}

namespace {

std::uint64_t waitForQuietProgram(QuietPacing& pacing, const Pacer& pacer, const PacingMoment& at,
                                  const HostWaits& host)
{
    const std::uint64_t deadlineNs =
        quietDeadlineNs(at.nowNs, at.quietUntilNs, at.latestNs, at.blinking);
    if (deadlineNs <= at.nextDeadlineNs || at.presentWanted) {
        host.holdAndTakeEvents(false);
        return at.nextDeadlineNs;
    }
    // Behind the wall clock, what came while the program ran is taken now, as at any refresh.
    if (hostWallNs() >= wallDueNs(pacer, at.nowNs) && host.takeEventsNow())
        return at.nextDeadlineNs;
    const std::uint64_t nextNs = waitWhileQuiet(pacer, at.nowNs, deadlineNs, host.waitOrWake);
    // The event came before nowNs itself was due, so it is taken at once and no refresh is
    // skipped.
    if (nextNs == at.nowNs) {
        host.takeEventsNow();
        return at.nextDeadlineNs;
    }
    if (nextNs == deadlineNs)
        pacing.refreshesToRunOn = refreshesRunOnAfterQuietWait;
    return nextNs;
}

} // namespace

std::uint64_t paceAtDeadline(QuietPacing& pacing, const Pacer& pacer, const PacingMoment& at,
                             const HostWaits& host)
{
    if (at.quietUntilNs > at.nowNs && pacer.speed > 0)
        return waitForQuietProgram(pacing, pacer, at, host);
    // With a count of 2 and no frame shown, two calls take events without holding and the third
    // holds; a shown frame ends this early.
    if (pacing.refreshesToRunOn > 0 && !at.frameShown) {
        --pacing.refreshesToRunOn;
        host.takeEventsNow();
    } else {
        pacing.refreshesToRunOn = 0;
        host.holdAndTakeEvents(at.idly);
    }
    return at.nextDeadlineNs;
}

} // namespace pc
