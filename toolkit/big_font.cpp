#include "toolkit/big_font.h"

std::array<std::uint8_t, bigFontBlockBytes> bigFontBlock{};

void loadBigFont() {}

void captureBigFont() {}
