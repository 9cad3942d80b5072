#include "platform/backend/sample_ring.h"

#include <algorithm>

namespace pc {

void setRingFormat(SampleRing& ring, int rateHz, int chunkSamples)
{
    std::lock_guard lock(ring.mutex);
    ring.rateHz = std::max(rateHz, 1);
    ring.chunkSamples = std::clamp(chunkSamples, 1, static_cast<int>(SampleRing::capacity / 4));
}

void emptyRing(SampleRing& ring)
{
    std::lock_guard lock(ring.mutex);
    ring.written = 0;
}

void appendSamples(SampleRing& ring, const std::uint8_t* data, std::size_t count,
                   std::int64_t wallNowNs)
{
    std::lock_guard lock(ring.mutex);
    for (std::size_t i = 0; i < count; ++i)
        ring.samples[(ring.written + i) % SampleRing::capacity] = data[i];
    ring.written += count;
    ring.newestChunkWallNs = wallNowNs;
}

std::uint8_t sampleAtWall(SampleRing& ring, std::int64_t wallNs)
{
    std::lock_guard lock(ring.mutex);
    if (ring.written == 0)
        return 128;
    const auto newest = static_cast<std::int64_t>(ring.written) - 1;
    const std::int64_t oldest =
        std::max<std::int64_t>(0, newest - static_cast<std::int64_t>(SampleRing::capacity) + 1);
    const std::int64_t sinceChunk = static_cast<std::int64_t>(
        static_cast<double>(wallNs - ring.newestChunkWallNs) * ring.rateHz / 1e9);
    // The program runs up to a frame ahead of the wall clock between its sleeps, and a chunk
    // may arrive up to a chunk late: holding back two chunks keeps both inside what has arrived.
    const std::int64_t heldBack = 2 * static_cast<std::int64_t>(ring.chunkSamples);
    const std::int64_t index = std::clamp(newest + sinceChunk - heldBack, oldest, newest);
    return ring.samples[static_cast<std::size_t>(index) % SampleRing::capacity];
}

} // namespace pc
