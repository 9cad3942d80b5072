#pragma once
// The microphone's samples between the host's capture and the PC (the window's SDL audio
// thread, the page's audio capture). The capture only appends to this ring (under its mutex);
// the program's thread looks a sample up by wall time, counting on from the newest chunk at
// the capture rate and holding back two chunks, so that the lookup stays inside what has
// arrived and follows the capture clock without drifting.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace pc {

struct SampleRing {
    static constexpr std::size_t capacity = 1 << 14; // two seconds at 8 kHz
    std::mutex mutex;
    std::array<std::uint8_t, capacity> samples{};
    std::uint64_t written = 0;          // samples appended so far
    std::int64_t newestChunkWallNs = 0; // when the newest chunk arrived
    int rateHz = 8000;
    int chunkSamples = 256; // twice this is held back on lookup
};

void setRingFormat(SampleRing& ring, int rateHz, int chunkSamples);
// Forgets every sample: silence again until the next chunk.
void emptyRing(SampleRing& ring);
void appendSamples(SampleRing& ring, const std::uint8_t* data, std::size_t count,
                   std::int64_t wallNowNs);
// The sample heard at `wallNs`; 128 (silence) before anything has arrived.
std::uint8_t sampleAtWall(SampleRing& ring, std::int64_t wallNs);

} // namespace pc
