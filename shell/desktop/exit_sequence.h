#pragma once
// The shell's only orderly way out.
#include <string>

namespace shell {

[[noreturn]] void runExitSequence();
void showFadingMessage(int column, int row, const std::string& text, int passes);

} // namespace shell
