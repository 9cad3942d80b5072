#pragma once
// What each service costs in virtual time. Tuned so that the programs' effects last about as
// long as they did on a PC of their day; see the table of effects in the README. Drawing calls
// cost far more than the pixels they touch (a growing window lasts about as long whatever its
// size), a character printed in a graphics mode is drawn dot by dot and is slow, and a flood
// fill is slow per pixel.
#include <cstdint>

namespace pc::cost {

constexpr std::uint64_t serviceCallNs = 1'000;   // any service, at least
constexpr std::uint64_t keyPollNs = 2'000;       // read key, mouse read
constexpr std::uint64_t portAccessNs = 1'000;    // in / out
constexpr std::uint64_t pauseStepNs = 860;       // one step of a counted pause
constexpr std::uint64_t pixelCallNs = 780;       // set pixel, read pixel
constexpr std::uint64_t randomNs = 2'700;        // one random number
constexpr std::uint64_t drawCallNs = 110'000;    // line, box, filled box, circle
constexpr std::uint64_t drawPixelNs = 2;         // per pixel written by those
constexpr std::uint64_t circlePixelNs = 8'000;   // per pixel of a circle's outline
constexpr std::uint64_t fillPixelNs = 5'000;     // per pixel of a flood fill
constexpr std::uint64_t blockPixelNs = 100;      // block get and put, per pixel
constexpr std::uint64_t clearScreenNs = 600'000; // clear screen, mode switch
constexpr std::uint64_t printCharNs = 20'000;    // one character printed in text mode
constexpr std::uint64_t printGlyphNs = 370'000;  // one character printed in a graphics mode
constexpr std::uint64_t fileByteNs = 25'000;     // one byte of binary file access
constexpr std::uint64_t fileItemNs = 50'000;     // one item or line of text file access

} // namespace pc::cost
