#pragma once
// A message box over an applet's screen that stays until a key is pressed; the screen under
// it is put back afterwards, so the applet goes on exactly where it was.
#include <string>
#include <vector>

#include "platform/base/failure.h"

namespace applets {

constexpr int noticeWidthPx = 380;
constexpr int noticeLineChars = 45; // longer lines are cut

// Height of the box for `lineCount` lines of text (the closing prompt line included).
int noticeHeightPx(int lineCount);
// The box with its top-left corner at (x, y): title "Aviso", the lines in colour 0, then
// "Para continuar presione cualquier tecla...". Returns after the key.
void showNotice(int x, int y, const std::vector<std::string>& lines);
// The lines that tell a heading and the failure: its words, and the object it names.
std::vector<std::string> failureLines(const std::string& heading, const pc::Failure& failure);

} // namespace applets
