// The virtual clock. Time only moves when a service spends it. The installed backend asks to
// be called at a deadline; a spend that crosses deadlines stops at each one in turn (now set
// to the deadline, the backend called, then on), so a long pause still lets a window show its
// frames and a script act at the exact virtual moment it names. The backend itself runs
// outside virtual time: what it spends while it is called is not counted. A backend that
// stops the program is never called again.
#include "platform/clock/clock.h"

#include <chrono>
#include <limits>

#include "platform/base/failure.h"
#include "platform/clock/backend.h"

namespace pc {
namespace {

constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max();

struct Clock {
    std::uint64_t nowNs = 0;
    Backend* backend = nullptr;
    std::uint64_t deadlineNs = never;
    bool inBackend = false;
    bool fixedTimeOfDay = false;
    std::int64_t fixedEpochNs = 0;
    std::uint64_t fixedSinceNs = 0; // virtual time at which the fixed moment was set
    // The host's clock is read once per virtual moment, so that the seconds and the fraction
    // asked for at the same moment belong together.
    bool hostReadingValid = false;
    std::uint64_t hostReadingAtNs = 0;
    std::chrono::nanoseconds hostReading{0};
};
Clock clock;

// Marks the backend as running for as long as it is called, also when it throws.
struct BackendCall {
    BackendCall() { clock.inBackend = true; }
    ~BackendCall() { clock.inBackend = false; }
    BackendCall(const BackendCall&) = delete;
    BackendCall& operator=(const BackendCall&) = delete;
};

// A backend that stops the program is taken out at once: whatever the program does while it
// unwinds (closing files spends time) must not reach it again and stop it a second time.
std::uint64_t askBackend()
{
    BackendCall call;
    try {
        return clock.backend->atDeadline(clock.nowNs);
    } catch (const ProgramStopped&) {
        clock.backend = nullptr;
        clock.deadlineNs = never;
        throw;
    }
}

void callBackend()
{
    const std::uint64_t next = askBackend();
    // A deadline that is not in the future would stop the clock for good.
    clock.deadlineNs = next > clock.nowNs ? next : clock.nowNs + 1;
}

constexpr std::uint64_t nsPerSecond = 1'000'000'000;

std::chrono::nanoseconds hostTimeSinceEpoch()
{
    if (!clock.hostReadingValid || clock.hostReadingAtNs != clock.nowNs) {
        clock.hostReading = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        clock.hostReadingAtNs = clock.nowNs;
        clock.hostReadingValid = true;
    }
    return clock.hostReading;
}

} // namespace

std::uint64_t nowNs()
{
    return clock.nowNs;
}

void spendNs(std::uint64_t ns)
{
    if (clock.inBackend)
        return;
    const std::uint64_t targetNs = ns > never - clock.nowNs ? never : clock.nowNs + ns;
    while (clock.backend != nullptr && clock.deadlineNs <= targetNs) {
        clock.nowNs = clock.deadlineNs;
        callBackend();
    }
    clock.nowNs = targetNs;
}

std::uint64_t nsUntilDeadline()
{
    if (clock.backend == nullptr || clock.inBackend)
        return never;
    return clock.deadlineNs > clock.nowNs ? clock.deadlineNs - clock.nowNs : 0;
}

void skipIdlePasses(std::uint64_t passNs)
{
    // With no deadline ahead nothing will ever come: the passes go on one by one.
    if (clock.backend == nullptr || clock.inBackend || clock.deadlineNs == never)
        return;
    const std::uint64_t untilNs = nsUntilDeadline();
    if (passNs != 0 && untilNs > passNs)
        spendNs((untilNs - 1) / passNs * passNs);
}

void installBackend(Backend* backend)
{
    clock.backend = backend;
    clock.deadlineNs = never;
    if (backend != nullptr)
        callBackend();
}

Backend* installedBackend()
{
    return clock.backend;
}

void useHostTimeOfDay()
{
    clock.fixedTimeOfDay = false;
}

void useFixedTimeOfDay(std::int64_t epochSeconds)
{
    clock.fixedTimeOfDay = true;
    clock.fixedEpochNs = epochSeconds * static_cast<std::int64_t>(nsPerSecond);
    clock.fixedSinceNs = clock.nowNs;
}

namespace {

// Nanoseconds since the epoch, by the PC's clock.
std::int64_t timeOfDayNs()
{
    if (!clock.fixedTimeOfDay)
        return hostTimeSinceEpoch().count();
    return clock.fixedEpochNs + static_cast<std::int64_t>(clock.nowNs - clock.fixedSinceNs);
}

std::uint64_t nsIntoSecond(std::int64_t epochNs)
{
    const std::int64_t second = static_cast<std::int64_t>(nsPerSecond);
    return static_cast<std::uint64_t>((epochNs % second + second) % second);
}

} // namespace

std::int64_t timeOfDayEpochSeconds()
{
    const std::int64_t ns = timeOfDayNs();
    return (ns - static_cast<std::int64_t>(nsIntoSecond(ns))) /
           static_cast<std::int64_t>(nsPerSecond);
}

double timeOfDayFraction()
{
    return static_cast<double>(nsIntoSecond(timeOfDayNs())) / 1e9;
}

std::uint64_t nsUntilTimeOfDayAt(std::uint64_t atNs)
{
    const std::uint64_t intoNs = nsIntoSecond(timeOfDayNs());
    // Strictly after now. The host's clock is taken to run as virtual time does.
    return atNs > intoNs ? atNs - intoNs : atNs + nsPerSecond - intoNs;
}

void resetClock()
{
    // A fresh PC has no backend; whoever runs it installs one.
    clock = Clock{};
}

} // namespace pc
