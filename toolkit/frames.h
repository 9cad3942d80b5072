#pragma once
// Window frames, bevel windows, sunken panels and the growing opening effect.

namespace toolkit {

// Every operation paints its whole rectangle; style 1 is the only style that draws.

void drawFrameWindow(float x1, float y1, float x2, float y2, float style);
void drawBevelWindow(float x1, float y1, float x2, float y2, float style);
void drawSunkenPanel(float x1, float y1, float x2, float y2);

enum class WindowKind { frame, bevel };

// Draws the window for x2 = x2Start .. x2End (step 1), the bottom edge growing by
// bottomIncrement before each drawing (single precision), then once at its final size.
void growOpenWindow(WindowKind kind, float x1, float y1, float x2Start, float x2End,
                    float bottomStart, float bottomIncrement, float bottomFinal, float style);

} // namespace toolkit
