#pragma once
// The virtual clock. Every service spends virtual time (see costs.h); the retrace bit
// (screen/refresh.h) and the PC's time of day follow it. Whenever the clock reaches the
// installed backend's deadline (backend.h) the backend runs: the headless backend plays its
// script there, the window shows a frame and sleeps until the wall clock has caught up.
#include <cstdint>

namespace pc {

std::uint64_t nowNs(); // virtual nanoseconds since the machine was reset
void spendNs(std::uint64_t ns);
// Virtual time left until the backend is next called (the most there is without a backend):
// until then nothing outside the program changes (no key arrives, the mouse stays).
std::uint64_t nsUntilDeadline();
// For a polling loop whose last pass, `passNs` of virtual time, found nothing new: the passes
// that would start before the next backend call find nothing either, so their time is spent
// at once, in whole passes. The pass that sees what the backend brings starts at the same
// virtual moment as in the loop. Only for passes that read nothing but the input services and
// spend the same time each.
void skipIdlePasses(std::uint64_t passNs);

// Where the PC's time of day starts: the host's clock (the default), or a fixed moment
// (seconds since the Unix epoch, local time) that then runs with the virtual clock.
void useHostTimeOfDay();
void useFixedTimeOfDay(std::int64_t epochSeconds);
std::int64_t timeOfDayEpochSeconds(); // now, by the PC's clock
double timeOfDayFraction();           // hundredths and below of the current second
// Virtual time until the PC's clock next shows `nsIntoSecond` nanoseconds into a second
// (0 to 999'999'999), after now.
std::uint64_t nsUntilTimeOfDayAt(std::uint64_t nsIntoSecond);

void resetClock(); // virtual time 0, host time of day

} // namespace pc
