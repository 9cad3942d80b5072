#pragma once
// The port numbers of the PC and what their registers take and give, for the programs and for
// the devices that answer at them.
namespace pc {

namespace ports {
constexpr int dacReadIndex = 0x3C7, dacWriteIndex = 0x3C8, dacData = 0x3C9;
constexpr int inputStatus = 0x3DA;
constexpr int mixerIndex = 0x224, mixerData = 0x225, soundReset = 0x226, soundReadData = 0x22A,
              soundCommand = 0x22C;
} // namespace ports

constexpr int retraceBit = 0x08;         // in the input status register
constexpr int displayDisabledBit = 0x01; // also set while the beam is in the retrace

// What the sound card's ports take and give.
namespace sound {
constexpr int mixerMicLevel = 0x0A, mixerMasterVolume = 0x22; // mixer registers
constexpr int directInput = 0x20;                             // command: latch one sample
constexpr int resetReady = 0xAA;                              // at the read-data port after a reset
} // namespace sound

} // namespace pc
