/*
 * Turns virtual moments into absolute wall deadlines, counted from the pair of base times in
 * Pacer, and loops over a backend's waits until a deadline is reached. The decisions take the wall
 * time as an argument, while the two hold loops read the host clock afresh before each wait.
 * paceTo may move the bases, so a deadline computed before such a call need not hold after it.
 */
#include "platform/backend/pacer.h"

#include <chrono>
#include <thread>

namespace pc {

void startPacer(Pacer& pacer, double speed, std::uint64_t virtualNs, std::int64_t wallNowNs)
{
    pacer.speed = speed;
    pacer.virtualBaseNs = virtualNs;
    pacer.wallBaseNs = wallNowNs;
}

std::int64_t wallDueNs(const Pacer& pacer, std::uint64_t virtualNs)
{
    // Written as a negation so that a NaN speed counts as unpaced too, and the division below
    // never sees zero.
    if (!(pacer.speed > 0))
        return pacer.wallBaseNs;
    // Virtual time only moves forward; a moment before the base is due at the base.
    const std::uint64_t aheadNs =
        virtualNs > pacer.virtualBaseNs ? virtualNs - pacer.virtualBaseNs : 0;
    // Saturates: a slow speed must not carry a far moment past the end of the wall clock.
    constexpr double farNs = 4e18;
    const double wallAheadNs = static_cast<double>(aheadNs) / pacer.speed;
    // Compared as doubles before the cast, because converting a double outside the int64 range is
    // undefined.
    if (wallAheadNs >= farNs - static_cast<double>(pacer.wallBaseNs))
        return static_cast<std::int64_t>(farNs);
    return pacer.wallBaseNs + static_cast<std::int64_t>(wallAheadNs);
}

std::optional<std::int64_t> paceTo(Pacer& pacer, std::uint64_t virtualNs, std::int64_t wallNowNs)
{
    if (!(pacer.speed > 0)) {
        startPacer(pacer, pacer.speed, virtualNs, wallNowNs);
        return std::nullopt;
    }
    const std::int64_t dueNs = wallDueNs(pacer, virtualNs);
    if (dueNs > wallNowNs)
        return dueNs;
    // A smaller lag keeps the bases, so the program runs without waits until it has caught up. At
    // 300 ms late the bases move here and the lost time is dropped.
    if (wallNowNs - dueNs > resyncLagNs)
        startPacer(pacer, pacer.speed, virtualNs, wallNowNs);
    return std::nullopt;
}

void holdTo(Pacer& pacer, std::uint64_t virtualNs, const WallWait& waitUntil)
{
    while (const auto untilNs = paceTo(pacer, virtualNs, hostWallNs()))
        waitUntil(*untilNs);
}

std::optional<NextWait> nextWait(Pacer& pacer, std::uint64_t virtualNs, std::int64_t wallNowNs,
                                 std::uint64_t wakeableLeadNs)
{
    const auto untilNs = paceTo(pacer, virtualNs, wallNowNs);
    if (!untilNs)
        return std::nullopt; // due, or unpaced
    const auto wallLeadNs =
        static_cast<std::int64_t>(static_cast<double>(wakeableLeadNs) / pacer.speed);
    // With a lead of 20 ms at speed 1 and a deadline 50 ms away, the first wait covers 30 ms and
    // cannot be woken; the next covers the last 20 ms and can.
    if (*untilNs - wallNowNs > wallLeadNs)
        return NextWait{*untilNs - wallLeadNs, false};
    return NextWait{*untilNs, true};
}

void holdToOrWake(Pacer& pacer, std::uint64_t virtualNs, std::uint64_t wakeableLeadNs,
                  const WallWait& sleepUntil, const WakeableWait& waitOrWake)
{
    while (const auto wait = nextWait(pacer, virtualNs, hostWallNs(), wakeableLeadNs)) {
        if (!wait->wakeable)
            sleepUntil(wait->untilWallNs);
        else if (waitOrWake(wait->untilWallNs))
            break;
    }
}

std::optional<std::uint64_t> idleHoldTo(const Pacer& pacer, std::uint64_t virtualNs,
                                        std::int64_t wallNowNs, std::uint64_t spanNs)
{
    if (!(pacer.speed > 0))
        return virtualNs;
    const auto wallNsOf = [&pacer](std::uint64_t ns) {
        return static_cast<std::int64_t>(static_cast<double>(ns) / pacer.speed);
    };
    const std::int64_t leadNs = wallDueNs(pacer, virtualNs) - wallNowNs;
    // For a span of 100 ms at speed 1: less than 25 ms ahead runs on, 25 to 50 ms holds until 50
    // ms past the moment, and more holds to the moment itself.
    if (leadNs < wallNsOf(spanNs / 4))
        return std::nullopt;
    if (leadNs > wallNsOf(spanNs / 2))
        return virtualNs; // far ahead after a host event: the plain wait, no further ahead
    return virtualNs + spanNs / 2;
}

std::int64_t hostWallNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleepUntilWallNs(std::int64_t wallNs)
{
    using namespace std::chrono;
    std::this_thread::sleep_until(steady_clock::time_point(nanoseconds(wallNs)));
}

} // namespace pc
