// The virtual clock: deadlines during long spends, re-entry, the retrace bit and the time
// of day.
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/backend.h"
#include "platform/clock/clock.h"
#include "platform/machine.h"
#include "platform/screen/refresh.h"
#include "platform/screen/screen.h"

namespace {

// Asks to be called every `stepNs` and records when it was; optionally spends time itself,
// as a backend that reads the screen through the services would.
struct RecordingBackend : pc::Backend {
    std::uint64_t stepNs = 10'000'000;
    std::uint64_t spendInsideNs = 0;
    bool staleDeadline = false;
    std::vector<std::uint64_t> calls;

    std::uint64_t atDeadline(std::uint64_t nowNs) override
    {
        calls.push_back(nowNs);
        EXPECT_EQ(pc::nowNs(), nowNs);
        pc::spendNs(spendInsideNs);
        return staleDeadline ? nowNs : nowNs + stepNs;
    }
};

struct ClockTest : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }
    void TearDown() override { pc::installBackend(nullptr); }
};

TEST_F(ClockTest, LongSpendStopsAtEveryDeadlineInTurn)
{
    RecordingBackend backend;
    pc::spendNs(3'000); // installation asks for the first deadline at the current time
    pc::installBackend(&backend);
    ASSERT_EQ(backend.calls, std::vector<std::uint64_t>{3'000});
    pc::spendNs(2'500'000'000); // a pause of 2.5 s
    ASSERT_EQ(backend.calls.size(), 251u);
    for (std::size_t i = 0; i < backend.calls.size(); ++i)
        EXPECT_EQ(backend.calls[i], 3'000 + i * 10'000'000) << i;
    EXPECT_EQ(pc::nowNs(), 2'500'003'000u);
    pc::spendNs(9'999'999); // just short of the next deadline: no call
    EXPECT_EQ(backend.calls.size(), 251u);
    pc::spendNs(1); // exactly at it
    EXPECT_EQ(backend.calls.size(), 252u);
}

TEST_F(ClockTest, BackendSpendingTimeDoesNotRecurseNorMoveTheClock)
{
    RecordingBackend backend;
    backend.spendInsideNs = 50'000'000; // more than its own step
    pc::installBackend(&backend);
    pc::spendNs(100'000'000);
    EXPECT_EQ(backend.calls.size(), 11u);
    EXPECT_EQ(pc::nowNs(), 100'000'000u);
}

TEST_F(ClockTest, DeadlineNotInTheFutureDoesNotStopTheClock)
{
    RecordingBackend backend;
    backend.staleDeadline = true;
    pc::installBackend(&backend);
    pc::spendNs(5);
    EXPECT_EQ(pc::nowNs(), 5u);
    EXPECT_EQ(backend.calls.size(), 6u); // at 0 (installed), then once a nanosecond
}

TEST_F(ClockTest, WithoutBackendTheClockJustRuns)
{
    pc::spendNs(1'000);
    pc::spendNs(234);
    EXPECT_EQ(pc::nowNs(), 1'234u);
    pc::resetClock();
    EXPECT_EQ(pc::nowNs(), 0u);
    EXPECT_EQ(pc::installedBackend(), nullptr);
}

TEST_F(ClockTest, RetraceBitAtTheModesRefreshRate)
{
    const struct {
        int mode;
        int hz;
        std::uint64_t periodNs;
    } cases[] = {{12, 60, 16'666'666}, {13, 70, 14'285'714}, {0, 70, 14'285'714}};
    for (const auto& c : cases) {
        pc::resetMachine();
        pc::setMode(c.mode);
        EXPECT_EQ(pc::refreshHz(), c.hz) << c.mode;
        // Each check moves the clock to `at` within the third period after a reset.
        const struct {
            std::uint64_t at;
            bool inRetrace;
        } moments[] = {{0, true},
                       {63'999, true},
                       {64'000, false},
                       {c.periodNs - 1, false},
                       {c.periodNs, true},
                       {c.periodNs + 63'999, true},
                       {c.periodNs + 64'000, false}};
        const std::uint64_t base = 2 * c.periodNs;
        pc::resetClock();
        pc::spendNs(base);
        for (const auto& m : moments) {
            pc::spendNs(base + m.at - pc::nowNs());
            EXPECT_EQ(pc::inVerticalRetrace(), m.inRetrace) << "mode " << c.mode << " at " << m.at;
            const std::uint64_t untilNs = m.inRetrace ? 0 : c.periodNs - m.at % c.periodNs;
            EXPECT_EQ(pc::nsUntilNextRetrace(), untilNs) << "mode " << c.mode << " at " << m.at;
        }
    }
}

TEST_F(ClockTest, FixedTimeOfDayRunsWithVirtualTime)
{
    pc::spendNs(700'000'000);
    pc::useFixedTimeOfDay(4'000'000'000);
    EXPECT_EQ(pc::timeOfDayEpochSeconds(), 4'000'000'000);
    EXPECT_DOUBLE_EQ(pc::timeOfDayFraction(), 0.0);
    pc::spendNs(2'250'000'000);
    EXPECT_EQ(pc::timeOfDayEpochSeconds(), 4'000'000'002);
    EXPECT_NEAR(pc::timeOfDayFraction(), 0.25, 1e-9);
    pc::useHostTimeOfDay();
    EXPECT_GT(pc::timeOfDayEpochSeconds(), 1'700'000'000); // the host's clock, after 2023
    EXPECT_LT(pc::timeOfDayEpochSeconds(), 4'000'000'000); // before 2096
}

// Anchored to the host, the PC's clock runs with virtual time at the backend's pace, so a
// waiting program can name the virtual moment it turns; a fixed moment stays fixed.
TEST_F(ClockTest, AnchoredTimeOfDayRunsWithVirtualTimeAtThePace)
{
    const std::int64_t hostSeconds = pc::timeOfDayEpochSeconds();
    pc::anchorHostTimeOfDay(2); // twice as fast as the wall clock: a host second is 2 virtual
    const std::int64_t anchoredSeconds = pc::timeOfDayEpochSeconds();
    EXPECT_LE(anchoredSeconds - hostSeconds, 1);
    const std::uint64_t untilTurnNs = pc::nsUntilTimeOfDayAt(0);
    EXPECT_GT(untilTurnNs, 0u);
    EXPECT_LE(untilTurnNs, 2'000'000'000u);
    pc::spendNs(untilTurnNs - 1);
    EXPECT_EQ(pc::timeOfDayEpochSeconds(), anchoredSeconds);
    pc::spendNs(1);
    EXPECT_EQ(pc::timeOfDayEpochSeconds(), anchoredSeconds + 1);
    EXPECT_NEAR(pc::timeOfDayFraction(), 0.0, 1e-6);
    EXPECT_EQ(pc::nsUntilTimeOfDayAt(0), 2'000'000'000u); // the next turn, not this one
    EXPECT_EQ(pc::nsUntilTimeOfDayAt(250'000'000), 500'000'000u);

    pc::useFixedTimeOfDay(4'000'000'000);
    pc::anchorHostTimeOfDay(1);
    EXPECT_EQ(pc::timeOfDayEpochSeconds(), 4'000'000'000);
    EXPECT_EQ(pc::nsUntilTimeOfDayAt(500'000'000), 500'000'000u);
}

} // namespace
