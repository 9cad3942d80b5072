#pragma once
// The text screen as a person copies it out of a terminal: for the window's copy key.
#include <string>

#include "platform/screen/screen.h"

namespace pc {

// The text cells as UTF-8 from code page 437 (pictographs and box drawing as the display shows
// them, NUL as a blank): each row without its trailing blanks, the rows joined with "\n", and
// the blank rows at the bottom left out. Empty for a screen of blanks.
std::string screenText(const Screen& screen);

} // namespace pc
