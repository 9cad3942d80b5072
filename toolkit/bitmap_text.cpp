#include "toolkit/bitmap_text.h"

#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/dos/system.h"
#include "platform/screen/changes.h"
#include "platform/screen/screen.h"

namespace toolkit {

namespace {

// The ROM keeps the 8x8 shapes of codes 0-127 at F000:FA6E, eight bytes per code.
constexpr std::uint16_t romFontSegment = 0xFFA6;
constexpr int romFontOffset = 14;

// A prompt loop draws the same text at the same place on every pass. Once it stands there
// and nothing on the screen has changed since, drawing it again would write no pixel: only
// the time it takes is spent, and the pen is left where the drawing leaves it.
struct LastDrawing {
    bool valid = false;
    int x = 0, y = 0, colourIndex = 0;
    std::string text;
    std::uint64_t screenGeneration = 0; // the screen as the drawing left it
    std::uint64_t spentNs = 0;
    bool penMoved = false;
    int penXPx = 0, penYPx = 0; // the last dot drawn
};
LastDrawing lastDrawing;

struct LastDot {
    bool drawn = false;
    int xPx = 0, yPx = 0;
};

void drawGlyph(int x, int y, unsigned char code, int colour, LastDot& lastDot)
{
    for (int r = 0; r < 8; ++r) {
        const int b = pc::peekByte(static_cast<std::uint16_t>(romFontOffset + 8 * code + r));
        for (int k = 0; k < 8; ++k) {
            if (b & (1 << (7 - k))) {
                pc::setPixel(x + k, y + r, colour);
                lastDot = {true, x + k, y + r};
            }
        }
    }
}

bool drawsTheSameAgain(int x, int y, const std::string& text, int colour)
{
    const LastDrawing& last = lastDrawing;
    return last.valid && last.screenGeneration == pc::screenGeneration() && last.x == x &&
           last.y == y && last.colourIndex == pc::effectiveColour(colour) && last.text == text;
}

// The time of the drawing, then one dot of it set again (a write of the same value) for the
// pen, as the last dot of the drawing leaves it.
void spendTheSameDrawing(int colour)
{
    if (!lastDrawing.penMoved) {
        pc::spendNs(lastDrawing.spentNs);
        return;
    }
    const std::uint64_t beforeNs = pc::nowNs();
    pc::setPixel(lastDrawing.penXPx, lastDrawing.penYPx, colour);
    const std::uint64_t dotNs = pc::nowNs() - beforeNs;
    pc::spendNs(lastDrawing.spentNs > dotNs ? lastDrawing.spentNs - dotNs : 0);
}

} // namespace

void drawBitmapText(int& x, int y, const std::string& text, int colour)
{
    const int startX = x;
    x += 8 * static_cast<int>(text.size());
    if (drawsTheSameAgain(startX, y, text, colour)) {
        spendTheSameDrawing(colour);
        return;
    }
    const std::uint64_t startNs = pc::nowNs();
    LastDot lastDot;
    pc::selectPeekSegment(romFontSegment);
    for (std::size_t i = 0; i < text.size(); ++i)
        drawGlyph(startX + 8 * static_cast<int>(i), y, static_cast<unsigned char>(text[i]), colour,
                  lastDot);
    pc::selectPeekSegment(pc::defaultDataSegment);
    lastDrawing = {true,
                   startX,
                   y,
                   pc::effectiveColour(colour),
                   text,
                   pc::screenGeneration(),
                   pc::nowNs() - startNs,
                   lastDot.drawn,
                   lastDot.xPx,
                   lastDot.yPx};
}

} // namespace toolkit
