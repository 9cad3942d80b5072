// A waiting program's word that its screen shows nothing new before a moment.
#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/machine.h"
#include "platform/screen/quiet.h"
#include "platform/screen/screen.h"

namespace {

struct QuietTest : ::testing::Test {
    void SetUp() override
    {
        pc::resetMachine();
        pc::setMode(13);
    }
};

TEST_F(QuietTest, TheWordIsTakenOnce)
{
    EXPECT_EQ(pc::takeQuietUntilNs(), 0u); // none given
    pc::showsNothingNewBefore(pc::nowNs() + 5'000);
    EXPECT_EQ(pc::takeQuietUntilNs(), pc::nowNs() + 5'000);
    EXPECT_EQ(pc::takeQuietUntilNs(), 0u);
    pc::showsNothingNewBefore(pc::untilInput);
    pc::showsNothingNewBefore(pc::nowNs() + 7'000); // the last word counts
    EXPECT_EQ(pc::takeQuietUntilNs(), pc::nowNs() + 7'000);
}

TEST_F(QuietTest, AWordForAMomentPastSaysNothing)
{
    pc::spendNs(10'000);
    pc::showsNothingNewBefore(pc::nowNs());
    EXPECT_EQ(pc::takeQuietUntilNs(), 0u);
}

// Drawing over the picture after the word voids it; drawing what is there already does not.
TEST_F(QuietTest, AChangeOfThePictureVoidsTheWord)
{
    pc::setPixel(10, 10, 4);
    pc::showsNothingNewBefore(pc::untilInput);
    pc::setPixel(10, 10, 4);
    pc::spendNs(1'000);
    EXPECT_EQ(pc::takeQuietUntilNs(), pc::untilInput);

    pc::showsNothingNewBefore(pc::untilInput);
    pc::setPixel(10, 10, 5);
    EXPECT_EQ(pc::takeQuietUntilNs(), 0u);

    pc::showsNothingNewBefore(pc::untilInput);
    pc::setPaletteEntry(3, 63);
    EXPECT_EQ(pc::takeQuietUntilNs(), 0u);
}

} // namespace
