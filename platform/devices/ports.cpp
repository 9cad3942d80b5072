// I/O ports: the VGA colour table (DAC), the display's input status register and the sound
// card. The DAC takes three six-bit components per entry and then moves on to the next entry
// by itself, so a whole table can be written after a single index.
#include "platform/devices/ports.h"

#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/devices/sound.h"
#include "platform/screen/changes.h"
#include "platform/screen/refresh.h"
#include "platform/screen/screen.h"

namespace pc {

namespace {

constexpr int soundCardFirstPort = ports::mixerIndex;
constexpr int soundCardLastPort = ports::soundCommand;

bool isSoundCardPort(int port)
{
    return port >= soundCardFirstPort && port <= soundCardLastPort;
}

void writeDacData(Screen& s, int value)
{
    s.dacRgb[s.dacComponent] = value & 0x3F;
    if (++s.dacComponent < 3)
        return;
    std::uint32_t& entry = s.palette[static_cast<std::size_t>(s.dacWriteIndex)];
    const auto rgb = static_cast<std::uint32_t>(s.dacRgb[0] | s.dacRgb[1] << 8 | s.dacRgb[2] << 16);
    if (entry != rgb) {
        entry = rgb;
        noteScreenChanged(); // any pixel may show the entry
    }
    s.dacComponent = 0;
    s.dacWriteIndex = (s.dacWriteIndex + 1) & 0xFF;
}

int readDacData(Screen& s)
{
    const std::uint32_t entry = s.palette[static_cast<std::size_t>(s.dacReadIndex)];
    const int value = static_cast<int>(entry >> (8 * s.dacReadComponent)) & 0x3F;
    if (++s.dacReadComponent == 3) {
        s.dacReadComponent = 0;
        s.dacReadIndex = (s.dacReadIndex + 1) & 0xFF;
    }
    return value;
}

// A program waiting for the retrace reads the status port over and over with nothing in
// between. The second such read in a row that finds the bit clear, after one that found it
// clear too, goes straight to the start of the next retrace: the loop sees the bit exactly
// when it would have, having spent the same virtual time, without spinning the host through
// a million reads a second. A loop waiting for the retrace to end is never skipped: its first
// read past the pulse must see the bit clear, not the next retrace.
struct StatusPolling {
    std::uint64_t lastReadEndNs = ~0ull;
    bool lastSawRetrace = true;
};
StatusPolling statusPolling;

int readInputStatus()
{
    const bool waitingForRetrace =
        nowNs() == statusPolling.lastReadEndNs && !statusPolling.lastSawRetrace;
    spendNs(cost::portAccessNs);
    if (waitingForRetrace && !inVerticalRetrace())
        spendNs(nsUntilNextRetrace());
    statusPolling.lastReadEndNs = nowNs();
    statusPolling.lastSawRetrace = inVerticalRetrace();
    return statusPolling.lastSawRetrace ? retraceBit | displayDisabledBit : 0;
}

} // namespace

void outPort(int port, int value)
{
    spendNs(cost::portAccessNs);
    value &= 0xFF;
    Screen& s = mutableScreen();
    if (port == ports::dacWriteIndex) {
        s.dacWriteIndex = value;
        s.dacComponent = 0;
    } else if (port == ports::dacReadIndex) {
        s.dacReadIndex = value;
        s.dacReadComponent = 0;
    } else if (port == ports::dacData) {
        writeDacData(s, value);
    } else if (isSoundCardPort(port)) {
        soundCardWrite(port, value);
    }
}

int inPort(int port)
{
    if (port == ports::inputStatus)
        return readInputStatus();
    spendNs(cost::portAccessNs);
    if (port == ports::dacWriteIndex)
        return mutableScreen().dacWriteIndex;
    if (port == ports::dacData)
        return readDacData(mutableScreen());
    if (isSoundCardPort(port))
        return soundCardRead(port) & 0xFF;
    return 0xFF;
}

void resetPorts()
{
    statusPolling = StatusPolling{};
}

void waitForRetrace()
{
    while ((inPort(ports::inputStatus) & retraceBit) == 0) {
    }
}

} // namespace pc
