#pragma once
// The presentation in mode 13; returns at once when skipFlag is 1.

void showAboutScreen(int skipFlag);
