// The VGA colour table ports and the input status register.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/devices/ports.h"
#include "platform/machine.h"
#include "platform/screen/refresh.h"
#include "platform/screen/screen.h"

namespace {

constexpr std::uint32_t rgb6(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r | g << 8 | b << 16);
}

struct PortsTest : ::testing::Test {
    void SetUp() override
    {
        pc::resetMachine();
        pc::setMode(13);
    }
};

TEST_F(PortsTest, DacDataAdvancesTheIndexAndKeepsSixBits)
{
    pc::outPort(0x3C8, 254);
    const int writes[] = {1, 2, 3, 64, 127, 200, 63, 62, 61};
    for (const int value : writes)
        pc::outPort(0x3C9, value);
    EXPECT_EQ(pc::screen().palette[254], rgb6(1, 2, 3));
    EXPECT_EQ(pc::screen().palette[255], rgb6(0, 63, 8)); // 64, 127, 200 modulo 64
    EXPECT_EQ(pc::screen().palette[0], rgb6(63, 62, 61)); // past 255 the index wraps to 0
}

TEST_F(PortsTest, WritingTheIndexRestartsTheComponents)
{
    pc::outPort(0x3C8, 1);
    pc::outPort(0x3C9, 5);
    pc::outPort(0x3C9, 6);
    pc::outPort(0x3C8, 20); // the two components written for entry 1 are dropped
    pc::outPort(0x3C9, 7);
    pc::outPort(0x3C9, 8);
    pc::outPort(0x3C9, 9);
    EXPECT_EQ(pc::screen().palette[1], rgb6(0, 0, 42)); // still the standard colour
    EXPECT_EQ(pc::screen().palette[20], rgb6(7, 8, 9));
}

TEST_F(PortsTest, AboutScreenRampsShowModulo64)
{
    // Entries written as the about screen does: the index afresh for each entry.
    for (int i = 1; i <= 255; ++i) {
        pc::outPort(0x3C8, i);
        pc::outPort(0x3C9, i <= 63 || (i >= 190 && i <= 255) ? i : 0);
        pc::outPort(0x3C9, (i >= 64 && i <= 126) || i >= 253 ? i : 0);
        pc::outPort(0x3C9, i >= 127 ? i : 0);
    }
    const struct {
        int entry;
        std::uint32_t shown;
    } cases[] = {{1, rgb6(1, 0, 0)},    {63, rgb6(63, 0, 0)},   {64, rgb6(0, 0, 0)},
                 {127, rgb6(0, 0, 63)}, {128, rgb6(0, 0, 0)},   {190, rgb6(62, 0, 62)},
                 {192, rgb6(0, 0, 0)},  {255, rgb6(63, 63, 63)}};
    for (const auto& c : cases)
        EXPECT_EQ(pc::screen().palette[static_cast<std::size_t>(c.entry)], c.shown) << c.entry;
}

TEST_F(PortsTest, DacReadsBackThroughTheReadIndex)
{
    pc::outPort(0x3C7, 6);
    const int expected[] = {42, 21, 0, 42, 42, 42};
    for (const int value : expected)
        EXPECT_EQ(pc::inPort(0x3C9), value);
}

TEST_F(PortsTest, StatusRegisterFollowsTheRetraceAndOtherPortsReadFF)
{
    bool seenIn = false, seenOut = false;
    for (int i = 0; i < 40'000 && !(seenIn && seenOut); ++i) {
        const int status = pc::inPort(0x3DA); // spends its time, then reads the bit
        const bool retrace = pc::inVerticalRetrace();
        EXPECT_EQ((status & 8) != 0, retrace);
        (retrace ? seenIn : seenOut) = true;
    }
    EXPECT_TRUE(seenIn && seenOut);
    for (const int port : {0x60, 0x3C0, 0x223, 0x22D, 0x378})
        EXPECT_EQ(pc::inPort(port), 0xFF) << port;
}

// A read of the status register outside the retrace, and after a reset the clock brought to
// the very moment that read ended: the next read is the fresh PC's first, not the second read
// of a wait for the retrace, so it spends one port access and does not skip ahead.
TEST(PortsReset, TheMachinesResetForgetsAWaitForTheRetrace)
{
    pc::resetMachine();
    while (pc::inVerticalRetrace())
        pc::spendNs(100'000);
    pc::inPort(0x3DA);
    ASSERT_FALSE(pc::inVerticalRetrace());
    const std::uint64_t readEndNs = pc::nowNs();

    pc::resetMachine();
    pc::spendNs(readEndNs);
    ASSERT_FALSE(pc::inVerticalRetrace());
    pc::inPort(0x3DA);
    EXPECT_EQ(pc::nowNs(), readEndNs + pc::cost::portAccessNs);
}

} // namespace
