#pragma once
// A backend's wait while the program is quiet (screen/quiet.h). Instead of a wait at every
// refresh, each finding the same picture, one wait until the first refresh that may show
// something new, which a host event ends. The event is then taken at the refresh a backend
// that waits at every refresh would have taken it at (the first one due at or after the
// event came), so the program sees it at the same virtual moment; the refreshes in between
// are not called for.
#include <cstdint>
#include <functional>

#include "platform/backend/pacer.h"

namespace pc {

// What a backend does now and again without input (a stop request seen, a notice taken down,
// the host's screen saver kept off) it does at least this often.
constexpr std::uint64_t longestQuietWaitNs = 1'000'000'000;

// The refresh by which a quiet program's screen may look different: the first after the
// moment the program named, the one that shows the next turn of the blink when something
// blinks, and the script's next event at the latest. At most longestQuietWaitNs ahead.
std::uint64_t quietDeadlineNs(std::uint64_t nowNs, std::uint64_t quietUntilNs,
                              std::uint64_t nextEventNs, bool blinking);

// The moment a host event that came at wall moment `wallNs` is taken at, as a backend that
// waits at every refresh takes it: `nowNs` itself when it came before now was due, else the
// first refresh due at or after it.
std::uint64_t refreshTakingEventAt(const Pacer& pacer, std::uint64_t nowNs, std::int64_t wallNs);

// Waits until `deadlineNs` is due, or a host event or a stop request comes; returns the
// moment the backend is to be called at next: `deadlineNs`; the moment that takes the event
// (`nowNs` when it is to be taken at once); the next refresh for a stop.
std::uint64_t waitWhileQuiet(const Pacer& pacer, std::uint64_t nowNs, std::uint64_t deadlineNs,
                             const WakeableWait& waitOrWake);

// How a host waits and takes its events.
struct HostWaits {
    // The wait until the current moment is due (at every refresh, or once a few refreshes
    // when `idly`), then the events that came.
    std::function<void(bool idly)> holdAndTakeEvents;
    // The events that came, without a wait; true when there were any.
    std::function<bool()> takeEventsNow;
    WakeableWait waitOrWake;
};

// What a backend knows at a deadline, after it showed what changed.
struct PacingMoment {
    std::uint64_t nowNs = 0;
    std::uint64_t quietUntilNs = 0;   // the program's word (screen/quiet.h); 0: none
    std::uint64_t nextDeadlineNs = 0; // the next refresh or script event
    std::uint64_t latestNs = 0;       // the backend's next call at the latest (a script event)
    bool frameShown = false;
    bool presentWanted = false; // the whole picture is to be shown again
    bool blinking = false;      // something on the screen blinks
    bool idly = false;          // no host event for a while: waits may span a few refreshes
};

// After a quiet wait the change it waited for is drawn by the program's next pass, which may
// take a refresh or two: the backend lets it run on to that pass without a wait of its own.
constexpr int refreshesRunOnAfterQuietWait = 3;

struct QuietPacing {
    int refreshesToRunOn = 0;
};

// A backend's pacing at a deadline: one wait while the program is quiet; after such a wait
// that reached its deadline, no wait until a frame shows the change (a few refreshes at
// most); else the wait at every refresh. Returns the next deadline.
std::uint64_t paceAtDeadline(QuietPacing& pacing, const Pacer& pacer, const PacingMoment& at,
                             const HostWaits& host);

} // namespace pc
