#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/devices/ports.h"
#include "platform/machine.h"
#include "platform/screen/refresh.h"
#include "platform/screen/screen.h"

namespace {

bool retraceBitShown()
{
    return (pc::inPort(0x3DA) & 8) != 0;
}

// The window's main loops pace themselves by the retrace: wait for its start, then for its
// end. Each round must take exactly one refresh, however the waits are written.
TEST(RetraceWait, StartThenEndTakesOneRefreshPerRound)
{
    for (const int mode : {12, 13}) {
        pc::resetMachine();
        pc::setMode(mode);
        const std::uint64_t periodNs =
            1'000'000'000ull / static_cast<std::uint64_t>(pc::refreshHz());
        std::uint64_t lastStartNs = 0;
        for (int round = 0; round < 5; ++round) {
            while (!retraceBitShown()) {
            }
            const std::uint64_t startNs = pc::nowNs();
            int readsInPulse = 0;
            while (retraceBitShown())
                ASSERT_LT(++readsInPulse, 1000) << "mode " << mode << ": the retrace never ends";
            EXPECT_FALSE(pc::inVerticalRetrace()) << mode;
            if (round > 0) {
                EXPECT_EQ(startNs / periodNs, lastStartNs / periodNs + 1)
                    << "mode " << mode << " round " << round;
            }
            lastStartNs = startNs;
        }
    }
}

} // namespace
