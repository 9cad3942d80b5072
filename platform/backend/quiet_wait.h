#pragma once
// A backend's wait while the program is quiet (screen/quiet.h). Instead of a wait at every
// refresh, each finding the same picture, one wait until the first refresh that may show
// something new, which a host event ends. The event is then taken at the refresh a backend
// that waits at every refresh would have taken it at (the first one due at or after the
// event came), so the program sees it at the same virtual moment; the refreshes in between
// are not called for.
#include <cstdint>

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

} // namespace pc
