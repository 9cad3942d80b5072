// The keyboard buffer.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/costs.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace {

struct KeyboardTest : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }
};

TEST_F(KeyboardTest, KeysComeOutInArrivalOrderAndEachPollCosts)
{
    // The two-byte key is built from a brace list so that its leading zero byte is kept; built
    // from a C string it would stop at that byte and be empty.
    const std::string up{'\0', static_cast<char>(pc::scan::up)};
    for (const std::string& key : {std::string("a"), std::string("\x1b"), up, std::string("\r")})
        pc::pushKey(key);
    EXPECT_EQ(pc::readKey(), "a");
    EXPECT_EQ(pc::readKey(), "\x1b");
    EXPECT_EQ(pc::readKey(), up);
    EXPECT_EQ(pc::readKey(), "\r");
    EXPECT_EQ(pc::readKey(), "");
    // Five polls are charged for four keys: the poll that found the buffer empty costs as much as
    // the others. The total counts from the clock that SetUp reset, and pushing keys adds nothing.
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

} // namespace
