#pragma once
// The display taken away from outside: the X server ended, or another client destroyed the
// window. Left to itself, Xlib prints its own words and exits with status 1 from inside
// whichever call met the loss, so nothing is closed in order. The watch answers both inside
// Xlib by noting the loss and returning: a dead connection is then failed by Xlib at every
// later call without waiting, and an error about the lost window is dropped; a DestroyNotify
// of the window is noted too, for a program that draws nothing. The backend checks the note
// after each deadline and stops the run as every other stop does (throwDisplayLoss), so the
// files are left whole and host commands hung up by the same unwinding; its shutdown then
// leaves the lost window alone. Without X11 there is nothing to watch.
#include <optional>
#include <string>

struct SDL_Window;

namespace pc {

constexpr int displayLostStatus = 3;

// From the window's opening until after SDL has quit.
void watchForDisplayLoss(SDL_Window* window);
void stopWatchingForDisplayLoss();
// "the display :1 went away", once it did.
std::optional<std::string> displayLoss();
// Throws ProgramStopped{displayLostStatus, what was lost} once the display or window is gone.
void throwDisplayLoss();

} // namespace pc
