#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sample_ring.h"

namespace {

constexpr std::int64_t ms = 1'000'000;

TEST(SampleRing, SilentUntilTheFirstChunk)
{
    pc::SampleRing ring;
    EXPECT_EQ(pc::sampleAtWall(ring, 0), 128);
    EXPECT_EQ(pc::sampleAtWall(ring, 1'000 * ms), 128);
}

TEST(SampleRing, LooksUpByWallTimeTwoChunksBehind)
{
    pc::SampleRing ring;
    pc::setRingFormat(ring, 8000, 256);
    std::vector<std::uint8_t> chunk(256);
    const std::int64_t firstNs = 100 * ms;
    for (int n = 0; n < 2; ++n) { // samples 0 to 511, each worth half its index
        for (int i = 0; i < 256; ++i)
            chunk[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((256 * n + i) / 2);
        pc::appendSamples(ring, chunk.data(), chunk.size(), firstNs + n * 32 * ms);
    }
    const std::int64_t arrivedNs = firstNs + 32 * ms;
    struct Case {
        std::int64_t wallNs;
        int sample;
    } const cases[] = {
        {arrivedNs, 0},             // two chunks held back: the oldest sample
        {arrivedNs + 16 * ms, 63},  // 16 ms at 8 kHz is 128 samples on
        {arrivedNs + 48 * ms, 191}, // a chunk late and a frame ahead: still what has arrived
        {arrivedNs + 63 * ms, 251},
        {arrivedNs + 90 * ms, 255}, // past what has arrived: the newest
        {arrivedNs - 50 * ms, 0},   // before it: the oldest
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::sampleAtWall(ring, c.wallNs), c.sample) << c.wallNs;
}

TEST(SampleRing, KeepsTheNewestWhenItWrapsAround)
{
    pc::SampleRing ring;
    pc::setRingFormat(ring, 8000, 256);
    std::vector<std::uint8_t> chunk(256);
    for (int n = 0; n < 100; ++n) { // 25600 samples through a ring of 16384
        std::fill(chunk.begin(), chunk.end(), static_cast<std::uint8_t>(n));
        pc::appendSamples(ring, chunk.data(), chunk.size(), n * 32 * ms);
    }
    EXPECT_EQ(pc::sampleAtWall(ring, 99 * 32 * ms), 97); // two chunks behind the newest
    EXPECT_EQ(pc::sampleAtWall(ring, 99 * 32 * ms + 64 * ms), 99);
    // Far back: the oldest sample still held, from chunk 100 - 16384 / 256 = 36.
    EXPECT_EQ(pc::sampleAtWall(ring, 0), 36);
}

// A capture opened again must not play what the one before it left behind.
TEST(SampleRing, SilentAgainOnceEmptied)
{
    pc::SampleRing ring;
    const std::vector<std::uint8_t> chunk(256, 200);
    pc::appendSamples(ring, chunk.data(), chunk.size(), 0);
    pc::emptyRing(ring);
    EXPECT_EQ(pc::sampleAtWall(ring, 100 * ms), 128);
    pc::appendSamples(ring, chunk.data(), chunk.size(), 200 * ms);
    EXPECT_EQ(pc::sampleAtWall(ring, 200 * ms), 200);
}

} // namespace
