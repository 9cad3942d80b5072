#pragma once
// A small area of screen memory as rows of characters, for pictures in tests: '.' is colour
// 0, '1'-'9' and 'a'-'f' the colours 1-15, '#' any higher colour.
#include <string>
#include <vector>

#include "platform/screen/screen.h"

namespace screentest {

inline std::vector<std::string> area(int left, int top, int widthPx, int heightPx)
{
    const char* const marks = ".123456789abcdef";
    std::vector<std::string> rows;
    const pc::Screen& s = pc::screen();
    for (int y = top; y < top + heightPx; ++y) {
        std::string row;
        for (int x = left; x < left + widthPx; ++x) {
            const int colour = s.pixels[static_cast<std::size_t>(y * s.widthPx + x)];
            row += colour < 16 ? marks[colour] : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

inline long countPixels(int colour)
{
    long count = 0;
    for (const auto pixel : pc::screen().pixels)
        count += pixel == colour;
    return count;
}

} // namespace screentest
