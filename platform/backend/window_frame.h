#pragma once
// What a person sees of the machine's state. The window presents a frame only when this
// changed: the pen, the DAC's index registers, a pending wrap and the like change all the
// time without changing the picture, and every needless frame costs the host a full redraw.
#include "platform/mouse.h"
#include "platform/screen.h"

namespace pc {

// Same mode and size, same pixels (graphics) or cells (text), same palette, and the same
// input cursor when one is shown (its place and colour).
bool sameVisibleScreen(const Screen& a, const Screen& b);
// Both hidden, or both shown at the same place.
bool sameVisiblePointer(const MouseState& a, const MouseState& b);

} // namespace pc
