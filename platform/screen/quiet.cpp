/*
 * Keeps one pending word, stamped with the screen generation at which it was given; a new word
 * replaces it, and taking it clears it.
 */
#include "platform/screen/quiet.h"

#include "platform/clock/clock.h"
#include "platform/screen/changes.h"

namespace pc {
namespace {

struct Quiet {
    std::uint64_t untilNs = 0; // 0: no word
    std::uint64_t generation = 0;
};
Quiet quiet;

} // namespace

void showsNothingNewBefore(std::uint64_t virtualNs)
{
    // A moment already reached counts as no word.
    quiet.untilNs = virtualNs > nowNs() ? virtualNs : 0;
    quiet.generation = screenGeneration();
}

std::uint64_t takeQuietUntilNs()
{
    const Quiet word = quiet;
    quiet = Quiet{};
    return word.generation == screenGeneration() ? word.untilNs : 0;
}

void resetQuiet()
{
    quiet = Quiet{};
}

} // namespace pc
