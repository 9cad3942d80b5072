#pragma once
// Text drawn pixel by pixel from the ROM's 8x8 font; only glyph pixels are set.
#include <string>

namespace toolkit {

// Advances x by 8 per character.
void drawBitmapText(int& x, int y, const std::string& text, int colour);
inline void drawBitmapText(int&& x, int y, const std::string& text, int colour)
{
    drawBitmapText(x, y, text, colour);
}

} // namespace toolkit
