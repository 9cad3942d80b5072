#pragma once
// The presentation in mode 13; returns at once when skipFlag is 1.

namespace applets {

void showAboutScreen(int skipFlag);

// Its stages, each also on its own for tests: everything up to the second pause (mode 13,
// lettering, map, smoothing, pin and texts), the smoothing pass over the screen as it stands,
// and the melt of 4000 random blocks.
void drawAboutPicture();
void smoothAboutScreen();
void meltAboutScreen();

} // namespace applets
