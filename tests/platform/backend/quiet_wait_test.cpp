// The one wait of a backend while the program is quiet: until when, and at which refresh a
// host event that ends it is taken.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/frames/render.h"
#include "platform/backend/pacer.h"
#include "platform/backend/quiet_wait.h"
#include "platform/backend/stop_request.h"
#include "platform/machine.h"
#include "platform/screen/quiet.h"
#include "platform/screen/refresh.h"
#include "platform/screen/screen.h"

namespace {

constexpr std::uint64_t ms = 1'000'000;
// The division drops the remainder: a refresh is 16,666,666 ns and sixty of them fall 40 ns short
// of a second, so the expected moments are multiples of this and not fractions of a second.
constexpr std::uint64_t refreshNs = 1'000'000'000 / 60; // mode 12
constexpr std::uint64_t never = pc::untilInput;

// The mode and the stop request belong to the process and not to a test. Each test starts from
// mode 12 with no stop pending, since a leftover one would cut its waits short, and TearDown keeps
// a stop from reaching tests outside this fixture.
struct QuietWaitTest : ::testing::Test {
    void SetUp() override
    {
        pc::resetMachine();
        pc::setMode(12);
        pc::clearStopRequest();
    }
    void TearDown() override { pc::clearStopRequest(); }
};

// Now is refresh 100. Quiet until refresh 130, or 5 ns past it, gives refresh 131 both times. A
// script event is not rounded to a refresh: 7 ms ahead stays 7 ms. The blink case asks from 1 ns
// before the turn, so that a turn falling right on a refresh need not wait for the one after.
TEST_F(QuietWaitTest, TheDeadlineIsTheRefreshThatMayShowSomethingNew)
{
    const std::uint64_t nowNs = 100 * refreshNs;
    const struct {
        const char* what;
        std::uint64_t quietUntilNs, nextEventNs;
        bool blinking;
        std::uint64_t deadlineNs;
    } cases[] = {
        {"until a moment between refreshes", nowNs + 30 * refreshNs + 5, never, false,
         nowNs + 31 * refreshNs},
        {"until a refresh: the change comes after it", nowNs + 30 * refreshNs, never, false,
         nowNs + 31 * refreshNs},
        {"until input: a second at most", never, never, false,
         pc::nextRefreshNs(nowNs + pc::longestQuietWaitNs)},
        {"a script event first", never, nowNs + 7 * ms, false, nowNs + 7 * ms},
        {"the blink's next turn", never, never, true,
         pc::nextRefreshNs(pc::nextBlinkTurnNs(nowNs) - 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pc::quietDeadlineNs(nowNs, c.quietUntilNs, c.nextEventNs, c.blinking),
                  c.deadlineNs)
            << c.what;
}

// An event is taken where a wait at every refresh takes it: at the first refresh due at or
// after it came, or at once when it came before the current moment was due.
TEST_F(QuietWaitTest, AnEventIsTakenAtTheRefreshAWaitAtEveryRefreshTakesItAt)
{
    constexpr std::int64_t wallStartNs = 9'000 * ms;
    const std::uint64_t nowNs = 10 * refreshNs;
    const struct {
        const char* what;
        double speed;
        // The event is given in wall time and the refresh that takes it in virtual time; at speed
        // 2 an event 20 refresh lengths after the start is taken at refresh 40.
        std::int64_t eventWallNs;
        std::uint64_t takenAtNs;
    } cases[] = {
        {"before now was due", 1, wallStartNs + 10 * static_cast<std::int64_t>(refreshNs) - 1,
         nowNs},
        {"just after", 1, wallStartNs + 10 * static_cast<std::int64_t>(refreshNs) + 1,
         nowNs + refreshNs},
        {"exactly when a refresh is due", 1,
         wallStartNs + static_cast<std::int64_t>(25 * refreshNs), 25 * refreshNs},
        {"between two", 1, wallStartNs + static_cast<std::int64_t>(25 * refreshNs) + 1,
         26 * refreshNs},
        {"at twice the speed", 2, wallStartNs + static_cast<std::int64_t>(20 * refreshNs),
         40 * refreshNs},
    };
    for (const auto& c : cases) {
        pc::Pacer pacer;
        pc::startPacer(pacer, c.speed, 0, wallStartNs);
        const std::uint64_t atNs = pc::refreshTakingEventAt(pacer, nowNs, c.eventWallNs);
        EXPECT_EQ(atNs, c.takenAtNs) << c.what;
        // A later refresh must be the first one possible: due no earlier than the event, with the
        // refresh before it due too soon. The current moment is left out, as it takes an event
        // however long ago that came.
        if (atNs > nowNs) {
            EXPECT_GE(pc::wallDueNs(pacer, atNs), c.eventWallNs) << c.what;
            EXPECT_LT(pc::wallDueNs(pacer, atNs - refreshNs), c.eventWallNs) << c.what;
        }
    }
}

// Runs against the real clock, so the first part takes about 50 ms, and results that depend on how
// fast the host runs are checked as bounds.
TEST_F(QuietWaitTest, OneWaitEndsAtTheDeadlineAnEventOrAStop)
{
    pc::Pacer pacer;
    pc::startPacer(pacer, 1, 0, pc::hostWallNs());
    const std::uint64_t deadlineNs = 3 * refreshNs;
    std::vector<std::int64_t> waits;
    // Stands in for the host's wait: it notes the moment asked for, sleeps until then, and returns
    // false for no event.
    const auto sleepThrough = [&waits](std::int64_t untilNs) {
        waits.push_back(untilNs);
        pc::sleepUntilWallNs(untilNs);
        return false;
    };
    EXPECT_EQ(pc::waitWhileQuiet(pacer, 0, deadlineNs, sleepThrough), deadlineNs);
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits.front(), pc::wallDueNs(pacer, deadlineNs)); // one wait, to the deadline
    EXPECT_GE(pc::hostWallNs(), pc::wallDueNs(pacer, deadlineNs));

    // Started again so that virtual 0 is due now. Otherwise the three refreshes just slept through
    // would count, and the event would be taken past the bound below.
    pc::startPacer(pacer, 1, 0, pc::hostWallNs());
    const auto eventAtOnce = [](std::int64_t) { return true; };
    // Some real time passes before the event, so it belongs to refresh 1; the bound of 2 leaves a
    // slow host one refresh more.
    EXPECT_LE(pc::waitWhileQuiet(pacer, 0, 60 * refreshNs, eventAtOnce), 2 * refreshNs);

    pc::requestStop(130);
    const auto neverCalled = [](std::int64_t) -> bool {
        ADD_FAILURE() << "waited with a stop asked for";
        return false;
    };
    // With a stop pending the answer is the next refresh, far short of the deadline, and the wait
    // is not called at all.
    EXPECT_EQ(pc::waitWhileQuiet(pacer, 0, 60 * refreshNs, neverCalled), refreshNs);
}

// The blink's turn is where its phase changes, and nowhere before it.
TEST(BlinkTurn, IsTheNextMomentThePhaseChanges)
{
    for (std::uint64_t nowNs : {0ull, 1ull, 228'571'428ull, 228'571'429ull, 999'999'999ull,
                                1'000'000'000ull, 123'456'789'012ull}) {
        const std::uint64_t turnNs = pc::nextBlinkTurnNs(nowNs);
        EXPECT_GT(turnNs, nowNs);
        EXPECT_NE(pc::blinkOnAt(turnNs), pc::blinkOnAt(turnNs - 1)) << nowNs;
        EXPECT_EQ(pc::blinkOnAt(turnNs - 1), pc::blinkOnAt(nowNs)) << nowNs;
        // The two checks above would also accept a later turn, with two turns skipped, because the
        // phase is then the same again. The limit on the distance rules that out.
        EXPECT_LE(turnNs - nowNs, 228'571'429u) << nowNs;
    }
}

} // namespace

namespace {

// A host whose waits are counted, and whose wakeable wait runs out at once.
struct CountedWaits {
    // Holds are split by the idle flag they are called with; takes count the looks for events that
    // do not wait, and waits the ones an event could end.
    int holds = 0, idleHolds = 0, takes = 0, waits = 0;
    // The callbacks keep `this`, so this object must stay in place for as long as the returned
    // HostWaits is used.
    pc::HostWaits hostWaits()
    {
        return {[this](bool idly) { ++(idly ? idleHolds : holds); },
                [this] {
                    ++takes;
                    return false;
                },
                [this](std::int64_t untilNs) {
                    ++waits;
                    pc::sleepUntilWallNs(untilNs);
                    return false;
                }};
    }
};

// Quiet: one wait to the refresh that may show something; then the program runs on without a
// wait until a frame shows the change, and the waits at every refresh come back.
TEST_F(QuietWaitTest, AQuietProgramWaitsOnceThenRunsOnToTheChange)
{
    pc::Pacer pacer;
    pc::startPacer(pacer, 1, 0, pc::hostWallNs());
    pc::QuietPacing pacing;
    CountedWaits host;
    // 5 ns past refresh 2, so refresh 3 is the first that may show the change.
    const std::uint64_t quietUntilNs = 2 * refreshNs + 5;
    pc::PacingMoment at{0, quietUntilNs, refreshNs, never};
    EXPECT_EQ(pc::paceAtDeadline(pacing, pacer, at, host.hostWaits()), 3 * refreshNs);
    EXPECT_GE(host.waits, 1);
    EXPECT_EQ(host.holds + host.idleHolds, 0);

    const int takenBefore = host.takes; // behind the wall clock it looked for events first
    // Goes on from refresh 3, where the quiet wait ended, with 0 for no further word of quiet.
    // Each pass must move on one refresh with one look for events and no hold.
    for (std::uint64_t n = 3; n < 3 + pc::refreshesRunOnAfterQuietWait; ++n) {
        at = {n * refreshNs, 0, (n + 1) * refreshNs, never};
        EXPECT_EQ(pc::paceAtDeadline(pacing, pacer, at, host.hostWaits()), (n + 1) * refreshNs);
    }
    EXPECT_EQ(host.takes - takenBefore, pc::refreshesRunOnAfterQuietWait);
    EXPECT_EQ(host.holds + host.idleHolds, 0);
    // Refresh 6 follows the loop directly when refreshesRunOnAfterQuietWait is 3; a change to that
    // constant needs a change here.
    at = {6 * refreshNs, 0, 7 * refreshNs, never};
    at.idly = true;
    pc::paceAtDeadline(pacing, pacer, at, host.hostWaits());
    EXPECT_EQ(host.idleHolds, 1);
}

// Each case has its own reason against a long quiet wait: no word, no pacing, a picture still to
// present, or quiet that ends at half a refresh, where the deadline is the next refresh anyway.
TEST_F(QuietWaitTest, WithoutAWordOrUnpacedEveryRefreshIsWaitedFor)
{
    const struct {
        const char* what;
        double speed;
        std::uint64_t quietUntilNs;
        bool frameShown, presentWanted;
    } cases[] = {
        {"no word", 1, 0, false, false},
        {"a word, unpaced", 0, never, false, false},
        {"a word, the whole picture to show again", 1, never, false, true},
        {"a word for the next refresh only", 1, refreshNs / 2, true, false},
    };
    for (const auto& c : cases) {
        pc::Pacer pacer;
        pc::startPacer(pacer, c.speed, 0, pc::hostWallNs());
        // Made anew for each case, as it carries over from call to call whether the program is
        // running on after a quiet wait.
        pc::QuietPacing pacing;
        CountedWaits host;
        pc::PacingMoment at{0, c.quietUntilNs, refreshNs, never, c.frameShown, c.presentWanted};
        EXPECT_EQ(pc::paceAtDeadline(pacing, pacer, at, host.hostWaits()), refreshNs) << c.what;
        EXPECT_EQ(host.holds, 1) << c.what;
        EXPECT_EQ(host.waits, 0) << c.what;
    }
}

} // namespace
