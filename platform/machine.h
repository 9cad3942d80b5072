#pragma once
// The whole emulated PC at once.

namespace pc {

// A fresh PC: text mode 80x25, clock at 0, no keys, mouse reset, files closed, random seed
// and peek segment back to their defaults, sample source 128, host time of day.
void resetMachine();

} // namespace pc
