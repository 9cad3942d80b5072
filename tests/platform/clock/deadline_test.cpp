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

// How long until the PC's clock shows a moment of its second: always ahead, never now.
TEST_F(ClockTest, TheClockNamesTheVirtualMomentItShowsAMomentOfItsSecond)
{
    pc::useFixedTimeOfDay(4'000'000'000);
    pc::spendNs(250'000'000);
    const struct {
        std::uint64_t intoSecondNs, untilNs;
    } cases[] = {{500'000'000, 250'000'000},
                 {250'000'000, 1'000'000'000},
                 {0, 750'000'000},
                 {999'999'999, 749'999'999}};
    for (const auto& c : cases)
        EXPECT_EQ(pc::nsUntilTimeOfDayAt(c.intoSecondNs), c.untilNs) << c.intoSecondNs;
    pc::spendNs(pc::nsUntilTimeOfDayAt(0) - 1);
    EXPECT_EQ(pc::timeOfDayEpochSeconds(), 4'000'000'000);
    pc::spendNs(1);
    EXPECT_EQ(pc::timeOfDayEpochSeconds(), 4'000'000'001);
    EXPECT_DOUBLE_EQ(pc::timeOfDayFraction(), 0.0);
}

} // namespace
