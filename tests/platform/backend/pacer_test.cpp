/*
 * Checks the arithmetic that ties virtual time to the wall clock, without sleeping, as every wall
 * moment is passed in as a number. A pacer is started with a speed, virtual moment 0 and
 * wallStartNs, and is then asked about a later virtual moment; an empty answer means no wait. At
 * speed 1 virtual 10 ms is due 10 ms after the start, at speed 2 after 5 ms, and speed 0 is
 * unpaced. startPacer has to come first, and since paceTo may move the start, the order of calls
 * on one pacer matters.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/backend/pacer.h"

namespace {

// Signed like the wall times; the tables can also use its products for unsigned virtual times, as
// they are constants that fit.
constexpr std::int64_t ms = 1'000'000;
// Away from zero, so a deadline that left out the start would not match.
constexpr std::int64_t wallStartNs = 5'000 * ms;

struct PaceCase {
    const char* what;
    double speed;
    std::uint64_t virtualNs;
    std::int64_t wallNowNs;
    std::optional<std::int64_t> sleepUntilNs;
};

// The due moment is the start plus the virtual time divided by the speed: 10 ms at half speed is
// due at +20 ms, so at +15 ms the answer is +20 ms, a moment and not the 5 ms left.
TEST(Pacing, SleepsToTheAbsoluteMomentOfTheVirtualTime)
{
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
    for (int frame = 1; frame <= 100; ++frame) {
        // Frame 1 is due at +14 ms and wakes at +17 ms; frame 2 must still be due at +28 ms, not
        // +31 ms. The 3 ms are less than a frame, so each deadline is still ahead when it is asked
        // for.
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
    // Virtual 10 ms is due at +10 ms, so this moment is 1 ms past the lag that paceTo puts up
    // with.
    const std::int64_t lateWallNs = wallStartNs + 10 * ms + pc::resyncLagNs + ms;
    EXPECT_EQ(pc::paceTo(pacer, 10 * ms, lateWallNs), std::nullopt);
    // The next frame is due one frame after the late moment, not at once.
    EXPECT_EQ(pc::paceTo(pacer, 24 * ms, lateWallNs), lateWallNs + 14 * ms);
    // Behind by less than the lag: no restart, the program catches up.
    pc::startPacer(pacer, 1, 0, wallStartNs);
    // The two frames are 190 ms and 176 ms late. Had the first call restarted the pacer, the
    // second would ask for a sleep until +214 ms.
    EXPECT_EQ(pc::paceTo(pacer, 10 * ms, wallStartNs + 200 * ms), std::nullopt);
    EXPECT_EQ(pc::paceTo(pacer, 24 * ms, wallStartNs + 200 * ms), std::nullopt);
}

struct WakeCase {
    const char* what;
    double speed;
    std::uint64_t virtualNs;
    std::int64_t wallNowNs;
    // The wall moment to wait for, and whether a host event may end the wait before it.
    std::optional<pc::NextWait> wait;
};

// Virtual 40 ms seen at +4 ms is 36 ms ahead, more than the lead, so the wait goes to 40 - 16 =
// +24 ms and no event may end it. At speed 2 that same virtual moment, 24 ms, is due at +12 ms.
TEST(Pacing, AHostEventEndsAWaitOnlyWhileTheProgramIsWithinTheWakeableLead)
{
    constexpr std::uint64_t leadNs = 16 * ms;
    const WakeCase cases[] = {
        {"within the lead: wakeable", 1, 24 * ms, wallStartNs + 12 * ms,
         pc::NextWait{wallStartNs + 24 * ms, true}},
        {"exactly the lead ahead: wakeable", 1, 20 * ms, wallStartNs + 4 * ms,
         pc::NextWait{wallStartNs + 20 * ms, true}},
        {"further ahead: held until within the lead", 1, 40 * ms, wallStartNs + 4 * ms,
         pc::NextWait{wallStartNs + 24 * ms, false}},
        {"the lead is virtual time: at speed 2 it is half on the wall clock", 2, 40 * ms,
         wallStartNs + 2 * ms, pc::NextWait{wallStartNs + 12 * ms, false}},
        {"due", 1, 24 * ms, wallStartNs + 30 * ms, std::nullopt},
        {"unpaced", 0, 24 * ms, wallStartNs, std::nullopt},
    };
    for (const WakeCase& c : cases) {
        pc::Pacer pacer;
        pc::startPacer(pacer, c.speed, 0, wallStartNs);
        EXPECT_EQ(pc::nextWait(pacer, c.virtualNs, c.wallNowNs, leadNs), c.wait) << c.what;
    }
}

struct IdleCase {
    const char* what;
    double speed;
    std::uint64_t virtualNs;
    std::int64_t wallNowNs;
    // A virtual moment, unlike the wall moments in the tables above; empty lets the program run
    // on.
    std::optional<std::uint64_t> holdToNs;
};

TEST(Pacing, AnIdleWaitComesOnceASpanAndIsCentredOnItsMoment)
{
    // Virtual 100 ms seen at +88 ms is 12 ms ahead, just a quarter, so the hold goes to 100 + 24 =
    // 124 ms. At speed 2 it is due at +50 ms, and the 6 wall ms left at +44 ms are again 12
    // virtual ms.
    constexpr std::uint64_t spanNs = 48 * ms; // a quarter: 12 ms, a half: 24 ms
    const IdleCase cases[] = {
        {"behind, just after a centred wait ended: runs on", 1, 100 * ms, wallStartNs + 124 * ms,
         std::nullopt},
        {"less than a quarter span ahead: runs on", 1, 100 * ms, wallStartNs + 88 * ms + 1,
         std::nullopt},
        {"a quarter span ahead: held to half a span after", 1, 100 * ms, wallStartNs + 88 * ms,
         124 * ms},
        {"half a span ahead: held to half a span after", 1, 100 * ms, wallStartNs + 76 * ms,
         124 * ms},
        {"more than half a span ahead: held to the moment itself", 1, 100 * ms,
         wallStartNs + 76 * ms - 1, 100 * ms},
        {"at speed 2 a quarter span is half as long on the wall clock", 2, 100 * ms,
         wallStartNs + 44 * ms, 124 * ms},
        {"at speed 2, less than that ahead: runs on", 2, 100 * ms, wallStartNs + 44 * ms + 1,
         std::nullopt},
        {"unpaced: the moment itself", 0, 100 * ms, wallStartNs, 100 * ms},
    };
    for (const IdleCase& c : cases) {
        pc::Pacer pacer;
        pc::startPacer(pacer, c.speed, 0, wallStartNs);
        EXPECT_EQ(pc::idleHoldTo(pacer, c.virtualNs, c.wallNowNs, spanNs), c.holdToNs) << c.what;
    }
}

} // namespace
