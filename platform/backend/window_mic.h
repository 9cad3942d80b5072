#pragma once
// The host microphone through SDL audio capture: unsigned 8-bit mono, the sound card's
// samples looked up by wall time. With no capture device the PC keeps its constant 128 and
// nothing is printed.
#include <cstdint>

#include "platform/backend/sample_ring.h"

namespace pc {

constexpr int micRateHz = 8000;

struct Microphone {
    std::uint32_t device = 0; // SDL_AudioDeviceID, 0 when none is open
    SampleRing ring;
};

// True when a capture device is open and running.
bool openMicrophone(Microphone& microphone);
void closeMicrophone(Microphone& microphone);

} // namespace pc
