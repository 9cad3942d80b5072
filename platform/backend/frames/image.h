#pragma once
// Files a backend writes: PNG screenshots and index dumps.
#include <string>

#include "platform/devices/mouse.h"
#include "platform/screen/screen.h"

namespace pc {

// The screen as a person sees it (palette applied, pointer drawn), at the mode's own size.
void writeShot(const std::string& path, const Screen& screen, const MouseState& mouse);
// Graphics modes: binary PGM (P5, maxval 255) of the palette indices. Text mode: the
// characters, one line a row, as UTF-8.
void writeDump(const std::string& path, const Screen& screen);
std::string dumpOf(const Screen& screen); // the bytes writeDump writes
std::string textDump(const Screen& screen);
// "P5\nW H\n255\n": the header of a graphics dump; the indices follow, row by row.
std::string pgmHeader(int widthPx, int heightPx);

} // namespace pc
