#include "toolkit/bitmap_text.h"

#include "platform/screen.h"
#include "platform/system.h"

namespace {

// The ROM keeps the 8x8 shapes of codes 0-127 at F000:FA6E, eight bytes per code.
constexpr std::uint16_t romFontSegment = 0xFFA6;
constexpr int romFontOffset = 14;

void drawGlyph(int x, int y, unsigned char code, int colour)
{
    for (int r = 0; r < 8; ++r) {
        const int b = pc::peekByte(static_cast<std::uint16_t>(romFontOffset + 8 * code + r));
        for (int k = 0; k < 8; ++k) {
            if (b & (1 << (7 - k)))
                pc::setPixel(x + k, y + r, colour);
        }
    }
}

} // namespace

void drawBitmapText(int& x, int y, const std::string& text, int colour)
{
    pc::selectPeekSegment(romFontSegment);
    for (const char ch : text) {
        drawGlyph(x, y, static_cast<unsigned char>(ch), colour);
        x += 8;
    }
    pc::selectPeekSegment(pc::defaultDataSegment);
}
