#pragma once
// Push buttons (raised when state is exactly 0) and the 16x15 exit icon (state 0 or 1).

namespace toolkit {

void drawButton(float x1, float y1, float x2, float y2, float state);
void drawExitIcon(float x, float y, float state);

} // namespace toolkit
