#pragma once
// Where the sound card's direct-input samples come from.
#include <cstdint>
#include <functional>
#include <string>

namespace pc {

constexpr int micFileRateHz = 8000; // --mic FILE: raw unsigned 8-bit mono at this rate

// The source gives the sample at a virtual time; without one every sample is 128.
using SampleSource = std::function<std::uint8_t(std::uint64_t virtualNs)>;
void setSampleSource(SampleSource source);
// Reads the whole file; samples past its end are 128. Throws Failure when it cannot be read.
void useSampleFile(const std::string& path);

// The sound card's ports (0x224-0x22C), reached through outPort / inPort.
void soundCardWrite(int port, int value);
int soundCardRead(int port);

void resetSoundCard(); // also drops the sample source (every sample 128)

} // namespace pc
