// The mouse driver's functions 0-3: reset, the show/hide counter and the read-out in
// driver coordinates.
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/devices/mouse.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"

namespace {

struct MouseTest : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }
};

pc::MouseRegisters callDriver(int function)
{
    pc::MouseRegisters regs;
    regs.ax = function;
    pc::callMouseDriver(regs);
    return regs;
}

TEST_F(MouseTest, ResetReportsTwoButtonsAndHidesAndCentres)
{
    pc::setMode(13);
    pc::setMouse(10, 20, 3);
    callDriver(1);
    const pc::MouseRegisters regs = callDriver(0);
    EXPECT_EQ(regs.ax, -1);
    EXPECT_EQ(regs.bx, 2);
    EXPECT_FALSE(pc::mousePointerShown());
    const pc::MouseRegisters read = callDriver(3);
    EXPECT_EQ(read.bx, 0);
    EXPECT_EQ(read.cx, 2 * 160);
    EXPECT_EQ(read.dx, 100);
}

TEST_F(MouseTest, HostPointerOnlyWhereTheProgramReadsWithoutAPointer)
{
    const struct {
        std::vector<int> calls;
        bool hostPointer;
    } cases[] = {
        {{}, false},                 // a program that never calls the driver (the shell)
        {{0}, false},                // reset, nothing read: a program ended, the driver was reset
        {{0, 3}, true},              // reads the mouse and draws no pointer
        {{0, 1, 3}, false},          // the PC's own pointer is shown (the editor)
        {{0, 1, 3, 2}, false},       // hidden for a prompt that reads keys
        {{0, 1, 3, 2, 1, 3}, false}, // hidden to draw, shown again before the next read
        {{0, 1, 3, 2, 3}, true},     // hidden and read
        {{0, 3, 0}, false},          // a reset forgets the reads
        {{0, 3, 1}, false},          // shown: its own pointer is enough
    };
    for (const auto& c : cases) {
        pc::resetMachine();
        for (int function : c.calls)
            callDriver(function);
        EXPECT_EQ(pc::hostPointerWanted(), c.hostPointer) << ::testing::PrintToString(c.calls);
    }
}

TEST_F(MouseTest, ShowHideCounter)
{
    const struct {
        std::vector<int> calls;
        bool shown;
    } cases[] = {
        {{0}, false},
        {{0, 1}, true},
        {{0, 1, 1, 1}, true},  // shows do not count above 0
        {{0, 1, 1, 2}, false}, // so one hide hides again
        {{0, 2, 2, 1}, false}, // two hides need two shows
        {{0, 2, 2, 1, 1, 1}, true},
        {{0, 1, 2, 0, 1}, true}, // a reset starts the count again
    };
    for (const auto& c : cases) {
        for (int function : c.calls)
            callDriver(function);
        EXPECT_EQ(pc::mousePointerShown(), c.shown) << ::testing::PrintToString(c.calls);
    }
}

TEST_F(MouseTest, ReadGivesDriverCoordinatesOfTheMode)
{
    const struct {
        int mode, xPx, yPx, buttons;
        int cx, dx, bx;
    } cases[] = {
        {13, 319, 199, 1, 638, 199, 1}, // mode 13: the column runs 0-639
        {13, 0, 0, 2, 0, 0, 2},         {13, 400, -5, 3, 638, 0, 3}, // clamped to the screen
        {12, 639, 479, 1, 639, 479, 1}, {12, 700, 500, 0, 639, 479, 0},
    };
    for (const auto& c : cases) {
        pc::setMode(c.mode);
        pc::setMouse(c.xPx, c.yPx, c.buttons);
        const pc::MouseRegisters regs = callDriver(3);
        EXPECT_EQ(regs.cx, c.cx) << c.mode << " " << c.xPx;
        EXPECT_EQ(regs.dx, c.dx) << c.mode << " " << c.yPx;
        EXPECT_EQ(regs.bx, c.bx);
    }
}

TEST_F(MouseTest, EveryCallCostsAPoll)
{
    const std::uint64_t before = pc::nowNs();
    callDriver(3);
    callDriver(3);
    EXPECT_EQ(pc::nowNs() - before, 2 * pc::cost::keyPollNs);
}

} // namespace
