// The sound card's ports: mixer registers, the reset handshake and direct input.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/devices/sound.h"
#include "platform/machine.h"
#include "tests/harness/session.h"

namespace {

// The tests drive the card purely through reads and writes of these ports, on a machine reset
// before each one. Writing 0x20 to the command port takes a sample, and a read of the data port
// then returns it, so the write has to come first. Samples come from a source that a test sets as
// a function or a file.
constexpr int mixerIndex = 0x224, mixerData = 0x225, reset = 0x226, readData = 0x22A,
              command = 0x22C;

struct SoundCardTest : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }
    // A source set in a test belongs to the card and outlives the test body, so it is dropped here
    // before the next test.
    void TearDown() override { pc::resetSoundCard(); }
};

int sampleOnce()
{
    pc::soundCardWrite(command, 0x20);
    return pc::soundCardRead(readData);
}

TEST_F(SoundCardTest, MixerKeepsItsRegisters)
{
    pc::soundCardWrite(mixerIndex, 0x0A);
    pc::soundCardWrite(mixerData, 7);
    pc::soundCardWrite(mixerIndex, 0x22);
    pc::soundCardWrite(mixerData, 0xFF);
    // Selecting 0x0A again after 0x22 was written shows that each register has its own byte; one
    // shared byte would read 0xFF here.
    pc::soundCardWrite(mixerIndex, 0x0A);
    EXPECT_EQ(pc::soundCardRead(mixerData), 7);
    pc::soundCardWrite(mixerIndex, 0x22);
    EXPECT_EQ(pc::soundCardRead(mixerData), 0xFF);
}

TEST_F(SoundCardTest, ResetOffersReadyByteUntilACommand)
{
    pc::soundCardWrite(reset, 1);
    pc::soundCardWrite(reset, 0);
    EXPECT_EQ(pc::soundCardRead(readData), 0xAA);
    EXPECT_EQ(pc::soundCardRead(readData), 0xAA);
    EXPECT_EQ(sampleOnce(), 128); // no source: silence
}

TEST_F(SoundCardTest, LatchedSampleIsReadTwiceUntilTheNextCommand)
{
    // The source gives the virtual time in whole microseconds, so a sample's value tells when it
    // was taken: 5'000 ns gives 5, and 3'000 ns more gives 8.
    pc::setSampleSource([](std::uint64_t ns) { return static_cast<std::uint8_t>(ns / 1000); });
    pc::spendNs(5'000);
    pc::soundCardWrite(command, 0x20);
    // Time passes between the command and the read, so a 5 below means that the command took the
    // sample, not the read.
    pc::spendNs(3'000);
    EXPECT_EQ(pc::soundCardRead(readData), 5);
    EXPECT_EQ(pc::soundCardRead(readData), 5);
    pc::soundCardWrite(command, 0x20);
    EXPECT_EQ(pc::soundCardRead(readData), 8);
    pc::resetSoundCard();
    EXPECT_EQ(sampleOnce(), 128); // the reset drops the source
}

TEST_F(SoundCardTest, SampleFileIsIndexedByVirtualTime)
{
    harness::Session session; // a fresh temporary directory
    std::string bytes;
    // Byte i holds i + 10, that is 10 to 109, so no byte of the file can be mistaken for the 128
    // of silence.
    for (int i = 0; i < 100; ++i)
        bytes += static_cast<char>(i + 10);
    harness::writeFile(session.path("mic.raw"), bytes);
    pc::useSampleFile(session.path("mic.raw"));
    constexpr std::uint64_t sampleNs = 1'000'000'000 / pc::micFileRateHz;
    const struct {
        std::uint64_t atNs;
        int sample;
    } cases[] = {{0, 10},
                 {sampleNs - 1, 10},
                 {sampleNs, 11},
                 {99 * sampleNs, 109},
                 {100 * sampleNs, 128},
                 {1'000'000'000, 128}};
    for (const auto& c : cases) {
        // Without the reset the times of the cases would add up, and atNs would no longer be the
        // time of the sample.
        pc::resetClock();
        pc::spendNs(c.atNs);
        pc::soundCardWrite(command, 0x20);
        EXPECT_EQ(pc::soundCardRead(readData), c.sample) << c.atNs;
    }
}

TEST_F(SoundCardTest, MissingSampleFileFails)
{
    try {
        pc::useSampleFile("/nonexistent/mic.raw");
        FAIL() << "no failure";
    } catch (const pc::Failure& failure) {
        EXPECT_STREQ(failure.what(), "File not found");
        EXPECT_EQ(failure.detail, "/nonexistent/mic.raw");
    }
}

} // namespace
