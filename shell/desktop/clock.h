#pragma once
// The time and date boxes of the desktop, redrawn on every main-loop pass.

namespace shell {

void updateClock();

} // namespace shell
