#pragma once
// Screen memory and drawing. The screen is a value: palette indices (graphics modes) or
// character cells (text mode) plus the palette; colours become RGB only when a backend shows
// a frame, so a palette change recolours everything at once, as on the PC.
//
// Coordinates are pixels of the current mode, (0, 0) at the top left. Real coordinates are
// rounded to the nearest pixel, halves to even. Drawing calls in text mode do nothing.
#include <array>
#include <cstdint>
#include <vector>

namespace pc {

// Colour argument meaning "the current foreground (text) colour".
constexpr int foregroundColour = -1;

struct TextCell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;       // 0-15 colour, +16 blinking
    std::uint8_t background = 0; // 0-15; only the command processor's terminal sets it

    bool operator==(const TextCell&) const = default;
};

struct Screen {
    int mode = 0;      // 0 (text), 12 (640x480x16) or 13 (320x200x256)
    int widthPx = 640; // graphics size; in text mode the size of the shown picture
    int heightPx = 400;
    int textCols = 80; // text grid: mode 0 80x25 or 80x50, mode 12 80x30, mode 13 40x25
    int textRows = 25;
    int cellWidthPx = 8;
    int cellHeightPx = 16;
    std::vector<std::uint8_t> pixels; // graphics modes: widthPx * heightPx palette indices
    std::vector<TextCell> cells;      // text mode: textCols * textRows
    // Entry i shows red + 256*green + 65536*blue, six bits per component.
    std::array<std::uint32_t, 256> palette{};
    int cursorRow = 1; // text cursor, from 1
    int cursorCol = 1;
    bool wrapPending = false; // the last print filled the row's last cell; the next wraps
    int foreground = 7;       // text colour; also what colour -1 draws with
    double penX = 0;          // last point of a drawing call
    double penY = 0;
    bool inputCursorShown = false; // drawn over the shown frame at the text cursor, not stored
    int dacWriteIndex = 0;         // VGA DAC state behind ports 0x3C8 / 0x3C9
    int dacComponent = 0;
    int dacRgb[3] = {0, 0, 0};
    int dacReadIndex = 0; // 0x3C7 selects the entry that reads of 0x3C9 return
    int dacReadComponent = 0;

    bool operator==(const Screen&) const = default;
};

const Screen& screen();
Screen& mutableScreen(); // backends and the platform's own services only

// Mode switch: clears, restores the mode's standard palette and text colour, text cursor to
// (1, 1), pen to the centre. Modes other than 0, 12 and 13 change nothing.
void setMode(int mode);
// Text mode: 80 columns and 25 or 50 rows (other values are ignored). Clears the screen.
void setTextSize(int cols, int rows);
// Screen to colour 0 (text mode: blanks), text cursor to (1, 1), pen to the centre.
void clearScreen();

// Palette entry as red + 256*green + 65536*blue with components 0-63.
void setPaletteEntry(int entry, long value);

// Both end points included, corners in either order, clipped. The pen is left at (x2, y2).
void drawLine(double x1, double y1, double x2, double y2, int colour);
void drawLineFromPen(double x2, double y2, int colour);
void drawBox(double x1, double y1, double x2, double y2, int colour); // outline
void fillBox(double x1, double y1, double x2, double y2, int colour); // filled
void setPixel(double x, double y, int colour); // off-screen points are ignored
int readPixel(double x, double y);             // -1 off the screen
// Fills the area around the seed bounded by borderColour, over every other colour.
void floodFill(double x, double y, int fillColour, int borderColour);
// Outline in the mode's default aspect (pixels are not square in modes 0 and 13).
void drawCircle(double cx, double cy, double radius, int colour);

struct Block {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint8_t> pixels;
};
// The rectangle must lie on the screen ("Illegal function call" otherwise).
Block getBlock(double x1, double y1, double x2, double y2);
void putBlock(double x, double y, const Block& block); // straight copy, clipped

// The colour index a colour argument writes: -1 the foreground, mode 13 the low byte,
// mode 12 the low four bits.
int effectiveColour(int colour);

// Back to text mode 80x25 with the standard palette (part of resetMachine).
void resetScreen();

} // namespace pc
