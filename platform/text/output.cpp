// Text output through the cursor. A character written into the last cell of a row leaves the
// cursor there with a wrap pending: the next character starts the next row, and a line end
// just goes to it, so a full row followed by a line end advances one row, not two.
#include "platform/text/output.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/screen/fonts.h"
#include "platform/screen/pixels.h"
#include "platform/screen/screen.h"

namespace pc {

namespace {

constexpr int zoneWidthCols = 14;
constexpr int tabWidthCols = 8;

std::uint64_t scrollCount = 0;

// The whole screen moves up one text row; the freed row is blank (colour 0).
void scrollUp(Screen& s)
{
    ++scrollCount;
    if (s.mode == 0) {
        std::move(s.cells.begin() + s.textCols, s.cells.end(), s.cells.begin());
        std::fill(s.cells.end() - s.textCols, s.cells.end(), TextCell{});
        noteScreenChanged();
        return;
    }
    const auto rowBytes = static_cast<std::ptrdiff_t>(s.widthPx) * s.cellHeightPx;
    std::move(s.pixels.begin() + rowBytes, s.pixels.end(), s.pixels.begin());
    std::fill(s.pixels.end() - rowBytes, s.pixels.end(), 0);
    noteScreenChanged();
}

void endLine(Screen& s)
{
    s.wrapPending = false;
    s.cursorCol = 1;
    if (s.cursorRow < s.textRows)
        ++s.cursorRow;
    else
        scrollUp(s);
}

void drawGlyphCell(Screen& s, std::uint8_t code)
{
    const int height = s.cellHeightPx;
    const std::uint8_t* glyph = height == 16 ? &font8x16[code * 16u] : &font8x8[code * 8u];
    const auto ink = static_cast<std::uint8_t>(effectiveColour(foregroundColour));
    const long long left = (s.cursorCol - 1) * s.cellWidthPx, top = (s.cursorRow - 1) * height;
    for (int row = 0; row < height; ++row) {
        for (int bit = 0; bit < 8; ++bit)
            writePixel(s, left + bit, top + row, (glyph[row] & (0x80 >> bit)) ? ink : 0);
    }
}

void putCharacter(Screen& s, std::uint8_t code)
{
    if (s.wrapPending)
        endLine(s);
    if (s.mode == 0) {
        const auto attr = static_cast<std::uint8_t>(s.foreground & 31);
        writeCell(s, static_cast<std::size_t>((s.cursorRow - 1) * s.textCols + s.cursorCol - 1),
                  TextCell{code, attr, 0});
    } else {
        drawGlyphCell(s, code);
    }
    if (s.cursorCol < s.textCols)
        ++s.cursorCol;
    else
        s.wrapPending = true;
}

// Column c (from 1) moves to the first column after it of the form k * width + 1; past the
// last column of the row that is a line end.
void moveToStop(Screen& s, int widthCols)
{
    const int next =
        s.wrapPending ? s.textCols + 1 : ((s.cursorCol - 1) / widthCols + 1) * widthCols + 1;
    if (next > s.textCols)
        endLine(s);
    else
        s.cursorCol = next;
}

void printCode(Screen& s, std::uint8_t code)
{
    switch (code) {
    case 7: break; // the bell sounds nothing here and prints nothing
    case 9: moveToStop(s, tabWidthCols); break;
    case 10:
    case 13: endLine(s); break;
    default: putCharacter(s, code); break;
    }
}

} // namespace

void setTextColour(int colour)
{
    spendNs(cost::serviceCallNs);
    Screen& s = mutableScreen();
    s.foreground = s.mode == 0 ? colour & 31 : effectiveColour(colour);
}

void locate(int row, int col)
{
    spendNs(cost::serviceCallNs);
    Screen& s = mutableScreen();
    s.cursorRow = std::clamp(row, 1, s.textRows);
    s.cursorCol = std::clamp(col, 1, s.textCols);
    s.wrapPending = false;
}

void print(const std::string& text, PrintEnd end)
{
    spendNs(cost::serviceCallNs);
    Screen& s = mutableScreen();
    const std::uint64_t charNs = s.mode == 0 ? cost::printCharNs : cost::printGlyphNs;
    for (const char ch : text) {
        spendNs(charNs);
        printCode(s, static_cast<std::uint8_t>(ch));
    }
    if (end == PrintEnd::newline)
        endLine(s);
    else if (end == PrintEnd::zone)
        moveToStop(s, zoneWidthCols);
}

std::uint64_t textScrolls()
{
    return scrollCount;
}

std::string numberText(long value)
{
    const std::string digits = std::to_string(value);
    return (value < 0 ? digits : " " + digits) + " ";
}

} // namespace pc
