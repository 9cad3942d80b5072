// System services: the PC's time of day, random numbers, counted pauses and the end of the
// program.
#include "platform/dos/system.h"

#include <cstring>
#include <ctime>
#include <optional>

#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/files/files.h"

namespace pc {
namespace {

// A 24-bit linear congruential generator: full period (odd increment, multiplier 1 mod 4).
constexpr std::uint32_t randomMultiplier = 0xFD43FD;
constexpr std::uint32_t randomIncrement = 0xC39EC3;
constexpr std::uint32_t randomMask = 0xFFFFFF;
constexpr std::uint32_t defaultRandomState = 0x50000;

struct System {
    std::uint32_t randomState = defaultRandomState;
    // What the time and the date texts last told the program: the second and the day shown.
    std::optional<std::int64_t> timeTextSecond;
    std::optional<int> dateTextDay;
};
System sys;

// The programs ask for the time and the date at every pass of their loops; the host's
// conversion (in a browser a call out to JavaScript that builds a Date) is made once a second.
std::tm localTime(std::int64_t epochSeconds)
{
    static std::optional<std::int64_t> convertedSeconds;
    static std::tm local{};
    if (convertedSeconds != epochSeconds) {
        const std::time_t t = static_cast<std::time_t>(epochSeconds);
        local = std::tm{};
        localtime_r(&t, &local);
        convertedSeconds = epochSeconds;
    }
    return local;
}

// The clock's instant in whole seconds, rounded up from 50 hundredths; the time and the date
// both come from it, so 00:00:00 shows beside the new day.
constexpr std::uint64_t roundingNs = 500'000'000;

std::int64_t roundedSeconds()
{
    std::int64_t seconds = timeOfDayEpochSeconds();
    if (timeOfDayFraction() >= 0.5)
        ++seconds;
    return seconds;
}

std::tm roundedLocalTime()
{
    return localTime(roundedSeconds());
}

int dayOf(const std::tm& t)
{
    return (t.tm_year * 12 + t.tm_mon) * 31 + t.tm_mday;
}

std::string twoDigits(int value)
{
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

} // namespace

std::string timeText()
{
    spendNs(cost::serviceCallNs);
    sys.timeTextSecond = roundedSeconds();
    const std::tm t = localTime(*sys.timeTextSecond);
    return twoDigits(t.tm_hour) + ":" + twoDigits(t.tm_min) + ":" + twoDigits(t.tm_sec);
}

std::string dateText()
{
    spendNs(cost::serviceCallNs);
    const std::tm t = roundedLocalTime();
    sys.dateTextDay = dayOf(t);
    const int year = t.tm_year + 1900;
    return twoDigits(t.tm_mon + 1) + "-" + twoDigits(t.tm_mday) + "-" + twoDigits(year / 100) +
           twoDigits(year % 100);
}

std::uint64_t nsWhileClockTextsHold()
{
    const std::int64_t seconds = roundedSeconds();
    if (sys.timeTextSecond && *sys.timeTextSecond != seconds)
        return 0;
    if (sys.dateTextDay && *sys.dateTextDay != dayOf(localTime(seconds)))
        return 0;
    return nsUntilTimeOfDayAt(roundingNs);
}

double secondsSinceMidnight()
{
    spendNs(cost::serviceCallNs);
    const std::tm t = localTime(timeOfDayEpochSeconds());
    return t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec + timeOfDayFraction();
}

void seedRandom(double seed)
{
    spendNs(cost::serviceCallNs);
    // Every bit of the seed counts, so nearby seeds (seconds since midnight) differ.
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seed);
    std::memcpy(&bits, &seed, sizeof bits);
    bits ^= bits >> 29;
    bits *= 0xBF58476D1CE4E5B9ull;
    bits ^= bits >> 32;
    sys.randomState = static_cast<std::uint32_t>(bits ^ (bits >> 24)) & randomMask;
}

float randomUnit()
{
    spendNs(cost::randomNs);
    sys.randomState = (sys.randomState * randomMultiplier + randomIncrement) & randomMask;
    // 24 bits fit a float's mantissa exactly, so the value stays below 1.
    return static_cast<float>(sys.randomState) / static_cast<float>(randomMask + 1);
}

void pauseSteps(long steps)
{
    if (steps > 0)
        spendNs(static_cast<std::uint64_t>(steps) * cost::pauseStepNs);
}

void endProgram(int status)
{
    closeAllFiles();
    throw ProgramEnd{status, {}, {}};
}

void endProgramAfterFailure(int status, const Failure& failure)
{
    closeAllFiles();
    throw ProgramEnd{status, failure.what(), failure.detail};
}

void resetSystem()
{
    sys = System{};
    selectPeekSegment(defaultDataSegment);
}

} // namespace pc
