#pragma once
// A waiting program's word on what it shows: until a moment, the picture changes only through
// input (a key, the mouse), never on its own. A backend that shows the screen may then sleep
// until that moment or until input comes, in one wait, instead of waking at every refresh to
// find the same picture. The word holds from when it is given until the backend's next call,
// and only while the picture stays as it was then: any change of the picture after it voids
// it. A waiting loop gives it on every pass, just before it waits; it changes nothing of what
// the program does, and a backend that runs on virtual time alone never asks for it.
#include <cstdint>

namespace pc {

constexpr std::uint64_t untilInput = UINT64_MAX;

// Nothing on the screen changes before virtual moment `virtualNs` unless input comes.
void showsNothingNewBefore(std::uint64_t virtualNs);
// For a backend, at each of its calls: the moment the program's last word holds to, or 0
// when it gave none since the last call or changed the picture after it. Takes the word.
std::uint64_t takeQuietUntilNs();

void resetQuiet();

} // namespace pc
