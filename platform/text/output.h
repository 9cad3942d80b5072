#pragma once
// Text output through the text cursor, in every mode. In graphics modes each character
// replaces its whole cell: the glyph in the text colour, the rest in colour 0.
#include <cstdint>
#include <string>

namespace pc {

enum class PrintEnd { newline, zone, none }; // line end, next 14-column zone, nothing

void setTextColour(int colour);
void locate(int row, int col); // from 1; values outside the grid are clamped
// Prints at the cursor, wrapping at the right edge and scrolling at the bottom.
void print(const std::string& text, PrintEnd end = PrintEnd::newline);
// How often text output has scrolled the screen up: never reset, so that a caller can tell
// from two readings whether the screen scrolled in between.
std::uint64_t textScrolls();
// The number format: sign place (blank or "-"), digits, one trailing blank: " 15 ", "-1 ".
std::string numberText(long value);

} // namespace pc
