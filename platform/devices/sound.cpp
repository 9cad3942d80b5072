// An 8-bit sound card at base 0x220, as far as the programs use it: the mixer's index and
// data ports, the processor reset (1 then 0, after which the read port offers 0xAA), and
// direct input (command 0x20), which latches one sample for the read-data port.
#include "platform/devices/sound.h"

#include <array>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/base/bounded_read.h"
#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/devices/port_numbers.h"

namespace pc {
namespace {

constexpr std::uint8_t silence = 128;

struct SoundCard {
    SampleSource source;
    std::array<std::uint8_t, 256> mixer{};
    int mixerIndex = 0;
    bool resetRaised = false; // 1 written to the reset port, 0 not yet
    bool offersReady = false; // 0xAA waits at the read port until the next command
    std::uint8_t latched = silence;
};
SoundCard card;

std::uint8_t sampleNow()
{
    return card.source ? card.source(nowNs()) : silence;
}

void writeReset(int value)
{
    if (value & 1) {
        card.resetRaised = true;
    } else if (card.resetRaised) {
        card.resetRaised = false;
        card.offersReady = true;
    }
}

void writeCommand(int value)
{
    card.offersReady = false;
    if (value == sound::directInput)
        card.latched = sampleNow();
}

} // namespace

void setSampleSource(SampleSource source)
{
    card.source = std::move(source);
}

// Over an hour of samples at the file's rate.
constexpr std::size_t micFileBoundBytes = 32u << 20;

void useSampleFile(const std::string& path)
{
    const BoundedRead read = readRegularFile(path, micFileBoundBytes);
    if (read.refusal == ReadRefusal::hostError && read.error == ENOENT)
        throw Failure("File not found", path);
    if (read.refusal != ReadRefusal::none)
        throw Failure(describeRefusal(read, micFileBoundBytes), path);
    auto samples =
        std::make_shared<const std::vector<std::uint8_t>>(read.content.begin(), read.content.end());
    constexpr std::uint64_t nsPerSample = 1'000'000'000ull / micFileRateHz;
    setSampleSource([samples](std::uint64_t virtualNs) {
        const std::uint64_t index = virtualNs / nsPerSample;
        return index < samples->size() ? (*samples)[index] : silence;
    });
}

void soundCardWrite(int port, int value)
{
    if (port == ports::mixerIndex)
        card.mixerIndex = value & 0xFF;
    else if (port == ports::mixerData)
        card.mixer[card.mixerIndex] = static_cast<std::uint8_t>(value);
    else if (port == ports::soundReset)
        writeReset(value);
    else if (port == ports::soundCommand)
        writeCommand(value & 0xFF);
}

int soundCardRead(int port)
{
    if (port == ports::mixerData)
        return card.mixer[card.mixerIndex];
    if (port == ports::soundReadData)
        return card.offersReady ? sound::resetReady : card.latched;
    return 0xFF;
}

void resetSoundCard()
{
    card = SoundCard{};
}

} // namespace pc
