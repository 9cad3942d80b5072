/*
 * Checks the arithmetic that ties virtual time to the wall clock, with invented moments and no
 * real sleeping. Starting a pacer pairs a virtual moment with a wall moment; paceTo then gives the
 * absolute wall time to sleep until, or nothing when that time has come. nextWait also tells
 * whether a host event may end the wait, judged by the moment held to before. A pacer keeps its
 * state between calls, so each scenario begins by starting one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/backend/pacer.h"

namespace {

constexpr std::int64_t ms = 1'000'000;
// A start other than zero makes a deadline that leaves out the starting moment come out wrong.
constexpr std::int64_t wallStartNs = 5'000 * ms;

struct PaceCase {
    const char* what;
    double speed;
    std::uint64_t virtualNs;
    std::int64_t wallNowNs;
    std::optional<std::int64_t> sleepUntilNs;
};

TEST(Pacing, SleepsToTheAbsoluteMomentOfTheVirtualTime)
{
    // Speed divides the virtual time: 10 ms are due 5 ms after the start at speed 2 and 20 ms
    // after it at speed 0.5. Speed 0 means no pacing.
    const PaceCase cases[] = {
        {"ahead: sleep until due", 1, 10 * ms, wallStartNs + 2 * ms, wallStartNs + 10 * ms},
        {"exactly due", 1, 10 * ms, wallStartNs + 10 * ms, std::nullopt},
        {"a little behind", 1, 10 * ms, wallStartNs + 60 * ms, std::nullopt},
        {"double speed", 2, 10 * ms, wallStartNs, wallStartNs + 5 * ms},
        {"half speed", 0.5, 10 * ms, wallStartNs + 15 * ms, wallStartNs + 20 * ms},
        {"unpaced never sleeps", 0, 10'000 * ms, wallStartNs, std::nullopt},
    };
    for (const PaceCase& c : cases) {
        pc::Pacer pacer;
        pc::startPacer(pacer, c.speed, 0, wallStartNs);
        EXPECT_EQ(pc::paceTo(pacer, c.virtualNs, c.wallNowNs), c.sleepUntilNs) << c.what;
    }
}

TEST(Pacing, LateSleepsDoNotAddUp)
{
    // Every wake-up comes 3 ms late; the deadlines stay on the grid of the start.
    pc::Pacer pacer;
    pc::startPacer(pacer, 1, 0, wallStartNs);
    std::int64_t wallNs = wallStartNs;
    // Frame 2 is asked for at 17 ms and is still due at 28, not at 31. Counted from each wake-up,
    // the delays would reach 297 ms by frame 100.
    for (int frame = 1; frame <= 100; ++frame) {
        const auto untilNs = pc::paceTo(pacer, frame * 14 * ms, wallNs);
        ASSERT_TRUE(untilNs.has_value()) << frame;
        EXPECT_EQ(*untilNs, wallStartNs + frame * 14 * ms);
        wallNs = *untilNs + 3 * ms;
    }
}

TEST(Pacing, FarBehindStartsAgainInsteadOfRacing)
{
    pc::Pacer pacer;
    pc::startPacer(pacer, 1, 0, wallStartNs);
    // One millisecond more than the allowed lag past the due moment, which is enough to restart.
    const std::int64_t lateWallNs = wallStartNs + 10 * ms + pc::resyncLagNs + ms;
    EXPECT_EQ(pc::paceTo(pacer, 10 * ms, lateWallNs), std::nullopt);
    // The next frame is due one frame after the late moment, not at once.
    EXPECT_EQ(pc::paceTo(pacer, 24 * ms, lateWallNs), lateWallNs + 14 * ms);
    // Behind by less than the lag: no restart, the program catches up.
    pc::startPacer(pacer, 1, 0, wallStartNs);
    EXPECT_EQ(pc::paceTo(pacer, 10 * ms, wallStartNs + 200 * ms), std::nullopt);
    // Still 176 ms late, so again no sleep. Had the call before restarted the pacer, this one
    // would ask for a sleep of 14 ms.
    EXPECT_EQ(pc::paceTo(pacer, 24 * ms, wallStartNs + 200 * ms), std::nullopt);
}

struct WakeCase {
    const char* what;
    std::uint64_t heldToNs; // the virtual moment of the last wakeable wait
    std::uint64_t virtualNs;
    std::int64_t wallNowNs;
    std::optional<pc::NextWait> wait;
};

TEST(Pacing, AHostEventEndsAWaitOnlyWhileTheProgramIsAtMostOneDeadlineAhead)
{
    // At speed 1 from zero, virtual and wall offsets are equal. With 10 ms as the held moment and
    // the wall at 4, a request for 24 is first held to 10 and cannot be woken; with the wall at
    // 12, the wait runs to 24 and can be.
    const WakeCase cases[] = {
        {"the last wait was held out: wakeable", 10 * ms, 24 * ms, wallStartNs + 12 * ms,
         pc::NextWait{wallStartNs + 24 * ms, true}},
        {"woken early last time: held to that moment first", 10 * ms, 24 * ms, wallStartNs + 4 * ms,
         pc::NextWait{wallStartNs + 10 * ms, false}},
        {"the last moment again", 10 * ms, 10 * ms, wallStartNs + 4 * ms,
         pc::NextWait{wallStartNs + 10 * ms, true}},
        {"due", 10 * ms, 24 * ms, wallStartNs + 30 * ms, std::nullopt},
    };
    for (const WakeCase& c : cases) {
        pc::Pacer pacer;
        pc::startPacer(pacer, 1, 0, wallStartNs);
        pacer.heldToNs = c.heldToNs;
        EXPECT_EQ(pc::nextWait(pacer, c.virtualNs, c.wallNowNs), c.wait) << c.what;
    }
}

} // namespace
