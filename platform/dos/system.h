#pragma once
// System services: the clock for time and date, random numbers, counted pauses, memory
// peeks, the command processor and the end of the program.
#include <cstdint>
#include <span>
#include <string>

namespace pc {

struct Failure;

std::string timeText(); // hh:mm:ss, 24-hour clock
std::string dateText(); // mm-dd-yyyy
// Virtual time for which the time and the date texts last asked for stay what they were (the
// time text turns at each half second of the clock, as it is rounded); 0 when one of them has
// turned already. Costs nothing: for a waiting loop's word to the backend (screen/quiet.h).
std::uint64_t nsWhileClockTextsHold();
double secondsSinceMidnight();

void seedRandom(double seed);
float randomUnit(); // uniform in [0, 1)

// A counted empty busy loop of `steps` steps; costs virtual time, never real time.
void pauseSteps(long steps);

// DEF SEG / PEEK. The 8x8 font for codes 0-127 (and 128-255 after it) is the ROM font at
// F000:FA6E, i.e. segment 0xFFA6, offset 14 + 8*code + row. Other memory reads 0.
constexpr std::uint16_t defaultDataSegment = 0;
void selectPeekSegment(std::uint16_t segment);
std::uint16_t peekSegment();
std::uint8_t peekByte(std::uint16_t offset);

// Runs a command line (at most 124 characters) through the command processor and waits for
// it to end; an empty line starts the processor interactively. Returns the command's exit
// status. A line the processor cannot take at all is a Failure.
int runCommand(const std::string& line);

// Files closed, then the program ends with this exit status.
[[noreturn]] void endProgram(int status);
// The same, for a program that has shown a failure in its own way and ends because of it:
// the failure is also reported to the host as an unhandled one would be ("TX30.EXE: File not
// found: TX30.BAS" on the standard error).
[[noreturn]] void endProgramAfterFailure(int status, const Failure& failure);

// A constant data list (the program's DATA statements): read from the first item; reading
// past the last is "Out of DATA".
struct DataList {
    std::span<const int> values;
    std::size_t next = 0;
};
int readData(DataList& list);
void restoreData(DataList& list);

void resetSystem(); // random seed and peek segment back to their defaults

} // namespace pc
