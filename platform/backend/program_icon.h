#pragma once
// The picture a program's window shows as its icon (the one its desktop entry installs). The
// build draws it and links it into the program as a table of pixels, which registers itself
// before main runs; a program built without one has none.
#include <cstdint>

namespace pc {

struct ProgramIcon {
    int sizePx = 0;                      // square; 0: no icon
    const std::uint32_t* argb = nullptr; // sizePx * sizePx pixels 0xAARRGGBB, row by row
};

// For the icon's table, at static initialisation; the table outlives the program's run.
void setProgramIcon(const ProgramIcon& icon);
const ProgramIcon& programIcon();

} // namespace pc
