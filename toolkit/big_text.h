#pragma once
// Large ramp-coloured lettering from the big font, with an edge colour on the upper-left.
#include <string>

namespace toolkit {

void drawBigText(const std::string& text, int x, int y, int cellWidth, int cellHeight, int style,
                 int baseColour);

} // namespace toolkit
