#pragma once
// I/O ports: the VGA DAC (write index, data: three six-bit writes per entry; read index), the
// input status register (bit 3 set during vertical retrace, driven by the virtual clock) and
// the sound card at base 0x220 (mixer index and data, reset, read data, command; command 0x20
// latches one sample). Other ports read 0xFF and ignore writes.
#include "platform/devices/port_numbers.h"

namespace pc {

void outPort(int port, int value);
int inPort(int port);

// Polls the input status register until the vertical retrace shows (at once during one).
void waitForRetrace();

void resetPorts(); // part of resetMachine: forgets the reads of a wait in progress

} // namespace pc
