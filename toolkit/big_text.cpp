#include "toolkit/big_text.h"

void drawBigText(const std::string&, int, int, int, int, int, int) {}
