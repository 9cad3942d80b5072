#pragma once
// The pacer, shared by every backend: it holds the virtual clock to the wall clock. Virtual
// time v is due at the wall moment wallBase + (v - virtualBase) / speed, an absolute deadline,
// so waits never add up their errors. When the wall clock has fallen far behind (a host
// command ran, the machine was suspended) the pacer starts again from there instead of racing
// to catch up. The pacer only computes; the backend waits in its own way (a plain sleep, an
// SDL event wait with a timeout, a browser's sleep), with holdTo.
#include <cstdint>
#include <functional>
#include <optional>

namespace pc {

constexpr std::int64_t resyncLagNs = 250'000'000;

struct Pacer {
    double speed = 1; // 0: unpaced
    std::int64_t wallBaseNs = 0;
    std::uint64_t virtualBaseNs = 0;
};

void startPacer(Pacer& pacer, double speed, std::uint64_t virtualNs, std::int64_t wallNowNs);
// The wall moment at which `virtualNs` is due (for speed 0: now, by the last start).
std::int64_t wallDueNs(const Pacer& pacer, std::uint64_t virtualNs);
// The absolute wall moment to wait until before going on past `virtualNs`, or nullopt when
// no wait is needed; restarts the pacer when the wall clock is more than resyncLagNs late.
std::optional<std::int64_t> paceTo(Pacer& pacer, std::uint64_t virtualNs, std::int64_t wallNowNs);

// A backend's wait until an absolute moment of hostWallNs(). It may return early (a host
// event woke it): holdTo then asks the pacer again.
using WallWait = std::function<void(std::int64_t untilWallNs)>;
// Returns once the wall clock has reached the moment `virtualNs` is due.
void holdTo(Pacer& pacer, std::uint64_t virtualNs, const WallWait& waitUntil);

// A wait that a host event may end before `untilWallNs`; true when one did.
using WakeableWait = std::function<bool(std::int64_t untilWallNs)>;
struct NextWait {
    std::int64_t untilWallNs;
    bool wakeable; // false: the wall clock is held there, host events or not
    bool operator==(const NextWait&) const = default;
};
// The next wait before going on past `virtualNs` when host events may end it early; nullopt
// when `virtualNs` is due. A host event lets the program run on only while it is at most
// `wakeableLeadNs` of virtual time ahead of the wall clock: further ahead, the wait is not
// wakeable until then, so that a stream of events cannot carry the program away.
std::optional<NextWait> nextWait(Pacer& pacer, std::uint64_t virtualNs, std::int64_t wallNowNs,
                                 std::uint64_t wakeableLeadNs);
// As holdTo, but a host event ends the wait at once (within `wakeableLeadNs`, as nextWait
// says): the program takes a key at the same virtual moment as after a full wait, only sooner
// on the wall clock.
void holdToOrWake(Pacer& pacer, std::uint64_t virtualNs, std::uint64_t wakeableLeadNs,
                  const WallWait& sleepUntil, const WakeableWait& waitOrWake);

// Where a moment shows nothing new, a backend need not wake for it. While nothing changes it
// waits once a span: at the first moment that is a quarter of a span or more ahead of the wall
// clock (with moments a third of a span apart, every third one), until half a span after that
// moment is due. Each wait is so centred on its moment: a host event that ends it early
// reaches the program within half a span of the moment it came, early or late, as it does
// within a moment's spacing when the backend waits at every moment. A moment more than half a
// span ahead (the program ran on after a host event) is waited for as it is. The moment to
// hold to at `virtualNs`, or nullopt when the program runs on without a wait.
std::optional<std::uint64_t> idleHoldTo(const Pacer& pacer, std::uint64_t virtualNs,
                                        std::int64_t wallNowNs, std::uint64_t spanNs);

// The host's monotonic clock, and an absolute sleep on it.
std::int64_t hostWallNs();
void sleepUntilWallNs(std::int64_t wallNs);

} // namespace pc
