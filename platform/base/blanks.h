#pragma once
// Blanks as the PC's line readers skip them (typed lines, file items, command lines): the
// space and the tab.
#include <string_view>

namespace pc {

bool isBlank(char c);
// `text` without the blanks before and after it.
std::string_view withoutOuterBlanks(std::string_view text);

} // namespace pc
