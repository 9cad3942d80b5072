// Big lettering: each lit cell of the 9x9 big font becomes a block shaded by pixel row from
// the top of the text, with the edge colour on black pixels left of and above the glyph.
#include "toolkit/big_text.h"

#include <cstdint>

#include "platform/pc.h"
#include "toolkit/big_font.h"

namespace toolkit {

namespace {

constexpr int gridCells = 9;
constexpr int bigTextStyle = 3;

struct BigTextPen {
    int textTop; // y of the text: the origin of the ramp
    int cellWidth;
    int cellHeight;
    int rampStep;   // K
    int baseColour; // B
    int edgeColour; // E
};

// The block spans (W + 1) x (H + 1) pixels, visited column by column; the edge test reads
// pixels drawn earlier, so this order decides where the edge lands.
void drawCellBlock(const BigTextPen& pen, int blockX, int blockY)
{
    for (int px = blockX; px <= blockX + pen.cellWidth; ++px) {
        for (int py = blockY; py <= blockY + pen.cellHeight; ++py) {
            auto colour =
                static_cast<std::int16_t>((py - pen.textTop) * pen.rampStep + pen.baseColour);
            pc::setPixel(px, py, colour);
            if (pc::readPixel(px - 1, py) == 0) {
                pc::setPixel(px - 1, py, pen.edgeColour);
            }
            if (pc::readPixel(px, py - 1) == 0) {
                pc::setPixel(px, py - 1, pen.edgeColour);
            }
        }
    }
}

// Only codes 1..128 have a record in the block; others draw nothing.
void drawBigCharacter(const BigTextPen& pen, int code, int charX)
{
    if (code < 1 || code > 128) {
        return;
    }
    const int record = bigFontRecordBytes * (code - 1);
    for (int cx = 0; cx < gridCells; ++cx) {
        for (int cy = 0; cy < gridCells; ++cy) {
            if (bigFontBlock[record + gridCells * cx + cy] != 0) {
                drawCellBlock(pen, charX + pen.cellWidth * cx, pen.textTop + pen.cellHeight * cy);
            }
        }
    }
}

} // namespace

void drawBigText(const std::string& text, int x, int y, int cellWidth, int cellHeight, int style,
                 int baseColour)
{
    // The ramp step divides by the cell height, so a height below 1 draws nothing.
    if (style != bigTextStyle || cellHeight < 1) {
        return;
    }
    const BigTextPen pen{y,          cellWidth,      cellHeight, 63 / (8 * cellHeight),
                         baseColour, baseColour + 62};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int code = static_cast<unsigned char>(text[i]);
        drawBigCharacter(pen, code, x + gridCells * cellWidth * static_cast<int>(i));
    }
}

} // namespace toolkit
