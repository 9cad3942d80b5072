#pragma once
// Case as the PC's programs see it: only the 26 ASCII letters have a case; every other byte
// (digits, signs, the accented letters of code page 437) stays as it is.
#include <string>

namespace pc {

char upperAscii(char c);
char lowerAscii(char c);
std::string upperCase(std::string text);
std::string lowerCase(std::string text);
bool sameIgnoringCase(const std::string& a, const std::string& b);

} // namespace pc
