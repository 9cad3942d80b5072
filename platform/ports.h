#pragma once
// I/O ports: the VGA DAC (0x3C8 write index, 0x3C9 data, three six-bit writes per entry),
// the input status register 0x3DA (bit 3 set during vertical retrace, driven by the virtual
// clock) and the sound card at base 0x220 (mixer 0x224/0x225, reset 0x226, read data 0x22A,
// command 0x22C; command 0x20 latches one sample). Other ports read 0xFF and ignore writes.
namespace pc {

void outPort(int port, int value);
int inPort(int port);

} // namespace pc
