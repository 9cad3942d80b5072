#pragma once
// The desktop in mode 12.

namespace shell {

void drawDesktop();

} // namespace shell
