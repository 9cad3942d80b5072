// The keyboard buffer.
#include <gtest/gtest.h>

#include "platform/clock/backend.h"
#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/devices/keyboard.h"
#include "platform/machine.h"

namespace {

struct KeyboardTest : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }
};

TEST_F(KeyboardTest, KeysComeOutInArrivalOrderAndEachPollCosts)
{
    const std::string up{'\0', static_cast<char>(pc::scan::up)};
    for (const std::string& key : {std::string("a"), std::string("\x1b"), up, std::string("\r")})
        pc::pushKey(key);
    EXPECT_EQ(pc::readKey(), "a");
    EXPECT_EQ(pc::readKey(), "\x1b");
    EXPECT_EQ(pc::readKey(), up);
    EXPECT_EQ(pc::readKey(), "\r");
    EXPECT_EQ(pc::readKey(), "");
    EXPECT_EQ(pc::nowNs(), 5 * pc::cost::keyPollNs);
}

TEST_F(KeyboardTest, WaitForKeyTakesOnlyTheFirstWaitingKey)
{
    pc::pushKey("a");
    pc::pushKey("b");
    EXPECT_EQ(pc::waitForKey(), "a");
    EXPECT_EQ(pc::readKey(), "b");
}

TEST_F(KeyboardTest, ClearAndResetDropWaitingKeys)
{
    pc::pushKey("x");
    pc::clearKeys();
    EXPECT_EQ(pc::readKey(), "");
    pc::pushKey("y");
    pc::resetKeyboard();
    EXPECT_EQ(pc::readKey(), "");
}

// Queues a key at one deadline, as a script's `key` does.
struct KeyAtDeadline : pc::Backend {
    std::uint64_t deadlineNs;
    int calls = 0;
    explicit KeyAtDeadline(std::uint64_t atNs) : deadlineNs(atNs) {}
    std::uint64_t atDeadline(std::uint64_t nowNs) override
    {
        ++calls;
        if (nowNs >= deadlineNs) {
            pc::pushKey("k");
            return ~0ull;
        }
        return deadlineNs;
    }
};

// The wait sees the key at the moment a loop of key reads would, whatever the phase of the
// deadline against the reads' cost, and the backend is called no more often than in the loop.
TEST_F(KeyboardTest, WaitForKeySeesTheKeyWhenALoopOfReadsWould)
{
    for (const std::uint64_t atNs :
         {1ull, 1'999ull, 2'000ull, 2'001ull, 1'000'000ull, 3'333'333ull}) {
        pc::resetMachine();
        KeyAtDeadline looped(atNs);
        pc::installBackend(&looped);
        while (pc::readKey().empty()) {
        }
        const std::uint64_t loopEndNs = pc::nowNs();
        pc::installBackend(nullptr);

        pc::resetMachine();
        KeyAtDeadline waited(atNs);
        pc::installBackend(&waited);
        EXPECT_EQ(pc::waitForKey(), "k");
        EXPECT_EQ(pc::nowNs(), loopEndNs) << atNs;
        EXPECT_EQ(waited.calls, looped.calls) << atNs;
        pc::installBackend(nullptr);
    }
}

// A pass of a menu's loop: the mouse, then the keys, then work of its own.
std::string menuPass()
{
    pc::spendNs(3'000);
    std::string key = pc::readKey();
    pc::spendNs(700);
    return key;
}

// Whole idle passes skipped: the pass that finds the key starts when the loop's would, for a
// key due at any phase of a pass.
TEST_F(KeyboardTest, SkippedIdlePassesEndWhereTheLoopFindsTheKey)
{
    for (const std::uint64_t atNs : {1ull, 3'000ull, 3'001ull, 5'700ull, 5'701ull, 999'999ull}) {
        pc::resetMachine();
        KeyAtDeadline looped(atNs);
        pc::installBackend(&looped);
        while (menuPass().empty()) {
        }
        const std::uint64_t loopEndNs = pc::nowNs();
        pc::installBackend(nullptr);

        pc::resetMachine();
        KeyAtDeadline skipped(atNs);
        pc::installBackend(&skipped);
        for (;;) {
            const std::uint64_t passStartNs = pc::nowNs();
            if (!menuPass().empty())
                break;
            pc::skipIdlePasses(pc::nowNs() - passStartNs);
        }
        EXPECT_EQ(pc::nowNs(), loopEndNs) << atNs;
        EXPECT_EQ(skipped.calls, looped.calls) << atNs;
        pc::installBackend(nullptr);
    }
}

} // namespace
