#pragma once
// The host microphone through SDL audio capture: unsigned 8-bit mono, the sound card's
// samples looked up by wall time. The capture device is open only while the program listens:
// it opens at the first sample read and closes once no sample has been read for a while, so
// that a program that does not listen costs no audio thread and lights no microphone
// indicator. With no capture device the PC keeps its constant 128, the open is tried again
// only after a pause, and nothing is printed.
#include <cstdint>

#include "platform/backend/sample_ring.h"

namespace pc {

constexpr int micRateHz = 8000;
// No sample read for this long closes the capture device.
constexpr std::int64_t micUnheardCloseNs = 1'000'000'000;
// A failed open is not tried again for this long.
constexpr std::int64_t micRetryOpenNs = 5'000'000'000;

struct Microphone {
    std::uint32_t device = 0; // SDL_AudioDeviceID, 0 when none is open
    SampleRing ring;
    bool heardSinceDeadline = false;  // a sample was read since the last deadline
    std::int64_t lastHeardWallNs = 0; // the deadline that last found a sample read
    std::int64_t retryOpenWallNs = 0; // after a failed open, no new try before then
};

// The sample heard at `wallNs`, the capture device opened first when it is closed (128 until
// its first data arrives).
std::uint8_t hearMicrophone(Microphone& microphone, std::int64_t wallNs);
// At each deadline: closes the capture device when no sample has been read for
// micUnheardCloseNs.
void closeMicrophoneWhenUnheard(Microphone& microphone, std::int64_t wallNowNs);
void closeMicrophone(Microphone& microphone);

} // namespace pc
