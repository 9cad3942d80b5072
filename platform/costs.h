#pragma once
// What each service costs in virtual time. Tuned so that the programs' effects last about as
// long as they did on a PC of their day (press pause 0.15 s, opening windows 0.35-0.6 s,
// melts about 2 s); see the effect table in the README.
#include <cstdint>

namespace pc::cost {

constexpr std::uint64_t serviceCallNs = 1'000;      // any service, at least
constexpr std::uint64_t keyPollNs = 2'000;          // read key, mouse read
constexpr std::uint64_t portAccessNs = 1'000;       // in / out
constexpr std::uint64_t pauseStepNs = 937;          // one step of a counted pause
constexpr std::uint64_t pixelCallNs = 780;          // set pixel, read pixel
constexpr std::uint64_t randomNs = 2'700;           // one random number
constexpr std::uint64_t drawCallNs = 110'000;       // line, box, filled box, circle
constexpr std::uint64_t drawPixelNs = 2;            // per pixel written by those
constexpr std::uint64_t circlePixelNs = 2'000;      // per pixel of a circle's outline
constexpr std::uint64_t fillPixelNs = 5'000;        // per pixel of a flood fill
constexpr std::uint64_t blockPixelNs = 100;         // block get and put, per pixel
constexpr std::uint64_t clearScreenNs = 1'000'000;  // clear screen, mode switch
constexpr std::uint64_t printCharNs = 20'000;       // one character through the text cursor
constexpr std::uint64_t fileByteNs = 30'000;        // one byte of binary file access
constexpr std::uint64_t fileItemNs = 50'000;        // one item or line of text file access

} // namespace pc::cost
